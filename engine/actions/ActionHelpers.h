#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {

// Moves the node by the change of an action's offset since the last step, keeping whatever
// else moved the node meanwhile (other moves, a drag). Shared by the moving actions.
inline void applyPositionOffset(Node* node, const Vec2& offset, Vec2& appliedOffset)
{
    node->setPosition(node->getPosition() + (offset - appliedOffset));
    appliedOffset = offset;
}

// `from` moved by `delta * t`, as an opacity or colour channel. Eases may overshoot, so the
// value is kept within 0..255.
inline uint8_t byteAt(uint8_t from, float delta, float t)
{
    float value = static_cast<float>(from) + delta * t;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

} // namespace engine
