/*
 * Supplies the defaults derived actions fall back on: done at once, no visible effect and no
 * reverse, with the target kept from start to stop.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action::~Action() = default;

void Action::logNoReverse(const char* kind)
{
    log::error("actions", "%s has no reverse; build the way back with an explicit action", kind);
}

Action* Action::reverse() const
{
    logNoReverse("this action");
    return nullptr;
}

bool Action::isDone() const
{
    return true;
}

void Action::startWithTarget(Node* target)
{
    _originalTarget = target;
    _target = target;
    // Lets isStillRunning() notice a restart on the same target, which the pointer alone would not
    // show.
    ++_runCount;
}

void Action::stop()
{
    _target = nullptr;
}

void Action::step(float)
{
}

void Action::update(float)
{
}

} // namespace engine
