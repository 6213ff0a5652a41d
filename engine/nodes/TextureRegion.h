#pragma once

#include "engine/math/Rect.h"

namespace engine {

class Texture;

// Where a picture sits in its texture: maps a point of the upright picture, given as
// fractions (u right, v up, 0 to 1), to the texture coordinate that shows it. Handles
// pictures stored turned 90° clockwise and mirrored drawing, so every textured node shares
// one rule.
struct TextureRegion {
    Vec2 origin;   // texture coordinate of the picture's lower-left corner
    Vec2 alongU;   // change across the picture's width
    Vec2 alongV;   // change up the picture's height

    TextureRegion() = default;
    // `rect` as in SpriteFrame: texture pixels, y down, upright size.
    TextureRegion(const Texture* texture, const Rect& rect, bool rotated, bool flipX = false, bool flipY = false);

    Vec2 at(float u, float v) const { return origin + alongU * u + alongV * v; }
};

} // namespace engine
