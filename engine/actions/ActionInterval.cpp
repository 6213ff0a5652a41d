/*
 * Turns frame times into the progress that `update` receives, after `init` has made the duration
 * finite and non-negative.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

bool ActionInterval::init(float duration)
{
    // The negated comparison also catches NaN, for which `>=` is false.
    if (!(duration >= 0.0f) || std::isinf(duration)) {
        log::warn("actions", "an interval action of %g s runs as one of 0 s", static_cast<double>(duration));
        duration = 0.0f;
    }
    _duration = duration;
    _elapsed = 0.0f;
    _firstTick = true;
    return true;
}

bool ActionInterval::isDone() const
{
    return _elapsed + TIME_EPSILON >= _duration;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
    _firstTick = true;
}

void ActionInterval::step(float dt)
{
    if (_firstTick) {
        _firstTick = false;
        _elapsed = 0.0f;
    } else {
        _elapsed += dt;
    }
    // A duration of 0 never reaches the division: 0 + 1e-4 >= 0 already counts as done.
    float t = ActionInterval::isDone() ? 1.0f : std::clamp(_elapsed / _duration, 0.0f, 1.0f);
    update(t);
}

} // namespace engine
