/*
 * Inverts whatever visibility the target has when the action is updated, keeping no state of its
 * own.
 */
#include "engine/actions/ToggleVisibility.h"

#include "engine/scene/Node.h"

namespace engine {

ToggleVisibility* ToggleVisibility::create()
{
    return createAutoreleased<ToggleVisibility>();
}

ToggleVisibility* ToggleVisibility::clone() const
{
    return ToggleVisibility::create();
}

ActionInstant* ToggleVisibility::reverse() const
{
    // Flipping twice restores the first state, so the reverse is another toggle.
    return ToggleVisibility::create();
}

void ToggleVisibility::update(float)
{
    if (_target)
        _target->setVisible(!_target->isVisible());
}

} // namespace engine
