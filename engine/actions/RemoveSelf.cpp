/*
 * Detaches the node from its parent when updated; reversing yields a copy, so a reversed sequence
 * still removes the node.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleased<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return true;
}

RemoveSelf* RemoveSelf::clone() const
{
    return RemoveSelf::create(_cleanup);
}

RemoveSelf* RemoveSelf::reverse() const
{
    return clone();
}

void RemoveSelf::update(float)
{
    // The removal can stop this very action, so it comes last.
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

} // namespace engine
