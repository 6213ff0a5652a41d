/*
 * Drives an inner interval action through its own step() instead of through update(), and restarts
 * it when it reports done. The outer duration is 0 and the outer action never counts as done, so
 * it goes on until it is stopped. Calls into the inner action may run code that stops this one,
 * hence the checks before the target or the inner action is used again.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action)
{
    if (!action) {
        log::error("actions", "RepeatForever: the action to repeat is null");
        return false;
    }
    action->retain();
    _inner = action;
    return ActionInterval::init(0.0f);
}

RepeatForever::~RepeatForever()
{
    if (_inner)
        _inner->release();
}

RepeatForever* RepeatForever::clone() const
{
    return RepeatForever::create(_inner->clone());
}

RepeatForever* RepeatForever::reverse() const
{
    ActionInterval* back = _inner->reverse();
    return back ? RepeatForever::create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    if (!_target)
        return;
    const unsigned int run = currentRun();
    _inner->step(dt);
    if (!isStillRunning(run) || !_inner->isDone())
        return;
    float duration = _inner->getDuration();
    float leftOver = std::max(0.0f, _inner->getElapsed() - duration);
    // Whole cycles that were missed are dropped and only the remainder is kept: a 2 s action at 7
    // s elapsed is 5 s over, which becomes 1 s in the new run.
    leftOver = duration > 0.0f ? std::fmod(leftOver, duration) : 0.0f;
    _inner->stop();
    if (!isStillRunning(run))
        return;
    _inner->startWithTarget(_target);
    if (!isStillRunning(run))
        return;
    // The new run's first step shows its start; the left-over time then moves it on. A run
    // of no length waits for the next frame instead, so it happens once a frame.
    if (duration <= 0.0f)
        return;
    _inner->step(0.0f);
    if (leftOver > 0.0f && isStillRunning(run))
        _inner->step(leftOver);
}

} // namespace engine
