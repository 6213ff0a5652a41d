#pragma once

#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {
class Animation;
class Node;
class Sprite;
}

// Free functions on scene nodes for the mini-games.

enum OperateFlag {
    OPERATE_PAUSE = 0,
    OPERATE_RESUME = 1,
};

// A name shorter than two characters: an empty sprite. "#name": the cached sprite frame
// "name". Else the image file of that name. Null when the frame or file is missing.
engine::Sprite* createSp(const std::string& name);

// Pauses (0) or resumes (1) the schedules and actions of a running node and of every node
// below it. A node off the stage is left alone with everything below it; other flags change
// nothing.
void operateAllSchedulerAndActions(engine::Node* node, int flag);

// Depth first, the root before its children; null when no node bears the name.
engine::Node* seekNodeByName(engine::Node* root, const std::string& name);

// The node's position in window coordinates from positions and anchors alone (scale,
// rotation and skew are ignored).
engine::Vec2 getLocationInWindow(engine::Node* node);

// True when `inner` lies within `outer` on both axes, edges included.
bool isContainsRect(const engine::Rect& outer, const engine::Rect& inner);

// An animation of the cached frames "<prefix><n>.png" for n from `first` to first + count - 1,
// shared through the animation cache under `name` (a cached one of that name comes back as it
// is). Frames missing from the cache are left out, with a log line.
engine::Animation* createAnimation(const std::string& prefix, int count, int first, float delayPerUnit,
                                   const std::string& name, bool restoreOriginalFrame);

// Shows a sprite (or a button's normal image) in greyscale, and back. Our renderer draws with
// fixed blending and no shader programs, so the grey look is the engine's grey copy of the
// sprite's texture (0.299 R + 0.587 G + 0.114 B); the coloured texture is kept beside the
// sprite until removeGray puts it back.
void graySp(engine::Node* node);
void removeGray(engine::Node* node);

// A new sprite showing a greyscale copy of the sprite as drawn: rendered into a texture of its
// size, each pixel's colour replaced by 0.1 × its first + 0.6 × its second + 0.3 × its third
// byte. Null when there is no renderer to draw with or the sprite has no size.
engine::Sprite* graySp2(engine::Sprite* sprite);
