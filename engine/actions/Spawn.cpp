/*
 * Runs a group of child actions side by side under one clock, whose length is that of the longest
 * child. Each update turns the spawn's progress into elapsed time and then into each child's own
 * progress. The per-child finished flags, reset at every start, ensure that a child which ended
 * early is neither updated nor stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/ActionList.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& given)
{
    std::vector<FiniteTimeAction*> actions;
    if (!takeActionList("spawn", given, actions))
        return false;
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        _actions.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    // stop indexes this by child, so it must match the list even before the first start.
    _finished.assign(_actions.size(), false);
    return ActionInterval::init(longest);
}

Spawn* Spawn::clone() const
{
    return Spawn::create(cloneActions(_actions));
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed = reverseActions(_actions, false);
    return reversed.empty() ? nullptr : Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A child's call can end or restart this spawn, so the run number is compared after each one
    // and the loop leaves when it no longer holds.
    const unsigned int run = currentRun();
    _finished.assign(_actions.size(), false);
    for (FiniteTimeAction* action : _actions) {
        action->startWithTarget(target);
        if (!isStillRunning(run))
            return;
    }
}

void Spawn::stop()
{
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_finished[i]) {
            // Marked before the call, so a stop that re-enters from the child does not reach it
            // twice.
            _finished[i] = true;
            _actions.at(i)->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t)
{
    if (!_target)
        return;
    const unsigned int run = currentRun();
    const float now = t * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i])
            continue;
        FiniteTimeAction* child = _actions.at(i);
        float duration = child->getDuration();
        if (duration >= _duration && duration > 0.0f) {
            // The longest child follows the spawn's own time, overshoot included; the
            // spawn's stop ends it.
            child->update(t);
        } else {
            // With a spawn of 4 s and a child of 2 s, t 0.25 is 1 s elapsed and 0.5 for the child;
            // from t 0.5 the child is ended. A child of no length ends on the first update.
            float local = duration > 0.0f ? now / duration : 1.0f;
            if (now + TIME_EPSILON >= duration) {
                _finished[i] = true;
                child->update(1.0f);
                if (!isStillRunning(run))
                    return;
                child->stop();
            } else {
                child->update(local);
            }
        }
        if (!isStillRunning(run))
            return;
    }
}

} // namespace engine
