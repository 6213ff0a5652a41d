#pragma once

#include "engine/nodes/Sprite.h"

// Hazards and pickups stand on the ring line toward the centre when inside, and hang from it
// upside down when outside, reaching 90 % of their height beyond the line.
constexpr float kRingItemOutsideAnchorY = 0.9f;

inline void applyRingItemSide(engine::Sprite* item, bool inside)
{
    item->setFlippedY(!inside);
    item->setAnchorPoint(engine::Vec2(0.5f, inside ? 0.0f : kRingItemOutsideAnchorY));
}

// The look every ring item starts with: its frame, standing on the line; the side comes later.
inline void initRingItemView(engine::Sprite* item, const char* frameName)
{
    item->setSpriteFrame(frameName);
    item->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
}
