/*
 * Plays one retained inner action several times by turning overall progress into a run number and
 * the progress within that run. An update first finishes the runs that were passed, stopping and
 * restarting the inner action between them, then updates the current one. Code called from the
 * inner action may stop or restart this one, so the value taken from currentRun() is checked again
 * after those calls.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/actions/RepeatForever.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times)
{
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned int times)
{
    if (!action) {
        log::error("actions", "Repeat: the action to repeat is null");
        return false;
    }
    if (dynamic_cast<RepeatForever*>(action)) {
        log::error("actions", "Repeat: the action repeats forever already, so it would never end");
        return false;
    }
    action->retain();
    _inner = action;
    _times = times;
    return ActionInterval::init(action->getDuration() * static_cast<float>(times));
}

Repeat::~Repeat()
{
    if (_inner)
        _inner->release();
}

Repeat* Repeat::clone() const
{
    return Repeat::create(_inner->clone(), _times);
}

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* back = _inner->reverse();
    return back ? Repeat::create(back, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _lap = 0;
    _lapDone = false;
    if (_times > 0)
        _inner->startWithTarget(target);
}

void Repeat::stop()
{
    // With zero times the inner action was never started, so there is nothing to stop.
    if (_times > 0)
        _inner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t)
{
    if (!_target || _times == 0)
        return;
    const unsigned int run = currentRun();
    const float laps = t * static_cast<float>(_times);
    const float innerDuration = _inner->getDuration();
    // The last run is the answer at or past the end, and also for an inner action of no length,
    // whose runs all happen within one update.
    unsigned int lap = _times - 1;
    if (t < 1.0f && innerDuration > 0.0f) {
        // A run within the time tolerance of its end counts as ended.
        float passed = (t * _duration + TIME_EPSILON) / innerDuration;
        // Three runs of 2 s at t = 0.5 give about 3 / 2 = 1.5, so lap is 1 and the inner progress
        // below is 1.5 - 1 = 0.5. The cap stops the tolerance from opening a run beyond the last.
        lap = passed > 0.0f ? std::min(static_cast<unsigned int>(passed), _times - 1) : 0;
    }
    // Finish the runs passed since the last update; each may call out. Going back (an ease
    // that dips) stays in the current run.
    while (_lap < lap) {
        if (!_lapDone)
            _inner->update(1.0f);
        if (!isStillRunning(run))
            return;
        _inner->stop();
        if (!isStillRunning(run))
            return;
        ++_lap;
        _lapDone = false;
        _inner->startWithTarget(_target);
        if (!isStillRunning(run))
            return;
    }
    if (innerDuration > 0.0f) {
        _inner->update(t == 1.0f ? 1.0f : laps - static_cast<float>(_lap));
    } else if (!_lapDone) {
        _lapDone = true;
        _inner->update(1.0f);
    }
}

} // namespace engine
