/*
 * Wraps an interval action and forwards its calls, scaling only the time passed to step. The inner
 * action keeps its own progress and decides when the whole is done.
 */
#include "engine/actions/Speed.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed)
{
    return createAutoreleased<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed)
{
    if (!action) {
        log::error("actions", "Speed: the action to run is null");
        return false;
    }
    // Held until the destructor releases it, since the caller's reference may go sooner.
    action->retain();
    _inner = action;
    _speed = speed;
    return true;
}

Speed::~Speed()
{
    if (_inner)
        _inner->release();
}

Speed* Speed::clone() const
{
    return Speed::create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? Speed::create(back, _speed) : nullptr;
}

bool Speed::isDone() const
{
    return _inner->isDone();
}

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt)
{
    // At speed 2 a frame of 0.1 s advances the inner action 0.2 s; at 0 it stands still.
    _inner->step(dt * _speed);
}

} // namespace engine
