#include "engine/actions/Sequence.h"

#include "engine/actions/ActionList.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& given)
{
    std::vector<FiniteTimeAction*> actions;
    if (!takeActionList("sequence", given, actions))
        return false;
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        _actions.pushBack(action);
        _startTimes.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::init(total);
}

Sequence* Sequence::clone() const
{
    return Sequence::create(cloneActions(_actions));
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed = reverseActions(_actions, true);
    return reversed.empty() ? nullptr : Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
    _currentDone = false;
}

void Sequence::stop()
{
    if (_currentStarted && _current < _actions.size())
        _actions.at(_current)->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    if (!_target || _actions.empty())
        return;
    const unsigned int run = currentRun();
    const float now = t * _duration;
    const size_t last = _actions.size() - 1;

    // The child that holds `now` is the first one that ends after it; the last child takes
    // the rest. Zero-length children at `now` count as ended, and so does a child within
    // the time tolerance of its end.
    size_t index = 0;
    while (index < last && _startTimes[index] + _actions.at(index)->getDuration() <= now + TIME_EPSILON)
        ++index;

    if (index < _current) {
        if (_currentStarted)
            _actions.at(_current)->stop();
        if (!isStillRunning(run))
            return;
        _current = index;
        _currentStarted = false;
        _currentDone = false;
    }
    // Finish every child passed since the last update; any of them may call out.
    while (_current < index) {
        FiniteTimeAction* child = _actions.at(_current);
        if (!_currentStarted) {
            child->startWithTarget(_target);
            _currentStarted = true;
        }
        if (!_currentDone)
            child->update(1.0f);
        if (!isStillRunning(run))
            return;
        child->stop();
        if (!isStillRunning(run))
            return;
        ++_current;
        _currentStarted = false;
        _currentDone = false;
    }

    FiniteTimeAction* child = _actions.at(_current);
    if (!_currentStarted) {
        child->startWithTarget(_target);
        _currentStarted = true;
    }
    float duration = child->getDuration();
    if (duration > 0.0f) {
        // The end is exactly 1, whatever the rounding of the start times.
        child->update(t == 1.0f ? 1.0f : (now - _startTimes[_current]) / duration);
    } else if (!_currentDone) {
        _currentDone = true;
        child->update(1.0f);
    }
}

} // namespace engine
