#pragma once

#include <string>

#include "engine/math/Size.h"

namespace engine {
class Animate;
class Label;
class Scale9Sprite;
class Sprite;
class SpriteFrame;
}

// Sprites, frames, nine-slice sprites, labels and frame animations from a name that may be a
// cached sprite frame or an image file: the frame cache is asked first.

// A sprite of the frame, else of the image file, named after the name; an empty sprite for an
// empty name, and an unnamed empty one when the file does not load. Never null.
engine::Sprite* zem_CreateSprite(const std::string& name);
// The cached frame, else the frame of the image file, else the frame of an empty sprite.
engine::SpriteFrame* zem_GetSpriteFrame(const std::string& name);
// A frame that shows nothing, made once and kept.
engine::SpriteFrame* zem_EmptySpriteFrame();
// The preferred size is set only when both sides are positive.
engine::Scale9Sprite* zem_CreateScale9Sprite(const std::string& name, const engine::Size& size);
