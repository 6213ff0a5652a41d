/*
 * Two interval actions that drive a progress timer's percentage linearly with the action's time.
 * One reads its starting value from the target when it starts, the other carries both ends from
 * creation. Both look the target up as a timer on every update and do nothing when it is something
 * else.
 */
#include "engine/nodes/ProgressTo.h"

#include "engine/base/Log.h"
#include "engine/nodes/ProgressTimer.h"

namespace engine {

namespace {
ProgressTimer* timerOf(Node* target)
{
    return dynamic_cast<ProgressTimer*>(target);
}
} // namespace

ProgressTo* ProgressTo::create(float duration, float percent)
{
    return createAutoreleased<ProgressTo>(duration, percent);
}

bool ProgressTo::init(float duration, float percent)
{
    _to = percent;
    return ActionInterval::init(duration);
}

ProgressTo* ProgressTo::clone() const
{
    // The starting value is not copied, because the clone reads its own when it starts on a
    // target.
    return ProgressTo::create(_duration, _to);
}

void ProgressTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read on each start, so a rerun begins from wherever the timer stands then.
    if (ProgressTimer* timer = timerOf(target))
        _from = timer->getPercentage();
    else
        log::warn("progress", "ProgressTo runs on a node that is not a progress timer");
}

void ProgressTo::update(float t)
{
    if (ProgressTimer* timer = timerOf(_target))
        timer->setPercentage(_from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    return createAutoreleased<ProgressFromTo>(duration, fromPercent, toPercent);
}

bool ProgressFromTo::init(float duration, float fromPercent, float toPercent)
{
    _from = fromPercent;
    _to = toPercent;
    return ActionInterval::init(duration);
}

ProgressFromTo* ProgressFromTo::clone() const
{
    return ProgressFromTo::create(_duration, _from, _to);
}

ProgressFromTo* ProgressFromTo::reverse() const
{
    return ProgressFromTo::create(_duration, _to, _from);
}

void ProgressFromTo::update(float t)
{
    if (ProgressTimer* timer = timerOf(_target))
        timer->setPercentage(_from + (_to - _from) * t);
}

} // namespace engine
