#pragma once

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

} // namespace engine
