#pragma once

#include <string>
#include <vector>

#include "engine/math/Size.h"

namespace engine {
class Animate;
class Label;
class Node;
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
// A node of two copies of the image, the second mirrored: side by side (twice as wide) when
// horizontal, else one above the other (twice as high); wrapped in an empty sprite of the
// node's size, which is returned.
engine::Sprite* zem_CreateFlipSprite(const std::string& name, bool horizontal);
// Scales the node so that its content covers the window in pixels, each axis on its own.
void zem_ToWinSize(engine::Node* node);
// Removes the texture of the key from the texture cache (first its sprite frame of that name
// when asked); sprites still showing it keep it alive.
void zem_RemoveTexture(const std::string& key, bool frameToo);
// A label in the global font, size and colour, left and top aligned; a ".fnt" font name
// gives a bitmap-font label scaled by font size over the default bitmap-font size.
engine::Label* zem_CreateLabel(const std::string& text);
// A particle system from the file at the position and scale, added to the parent at z-order
// 10000; nothing for a null parent or a file that does not load.
void add_particle(const std::string& file, engine::Node* parent, const engine::Vec2& position, float scale);
// An animation of the frames "<prefix><i>.png" for i from start, stopping at the first one
// that is missing; cached under the prefix followed by the start, so a second call with the
// same prefix and start reuses the first delay and restore flag.
engine::Animate* zem_CreateAni(const std::string& prefix, int count, float delay, bool restore);
engine::Animate* zem_CreateAni(const std::string& prefix, int start, int count, float delay, bool restore);
// One frame per name (frame or file); not cached.
engine::Animate* zem_CreateAni(const std::vector<std::string>& names, float delay, bool restore);
// Loads the sheet's frames, then the frames "<name><i>.png" from the frame cache only; the
// animation is cached under the name and reused.
engine::Animate* zem_CreateAniFromPlist(const std::string& plist, const std::string& texture, const std::string& name,
                                        int start, int count, float delay);
engine::Animate* zem_CreateAniFromPlist(const std::string& plist, const std::string& texture, const std::string& name,
                                        float delay);
// A frame that shows nothing, made once and kept.
engine::SpriteFrame* zem_EmptySpriteFrame();
// The preferred size is set only when both sides are positive.
engine::Scale9Sprite* zem_CreateScale9Sprite(const std::string& name, const engine::Size& size);
