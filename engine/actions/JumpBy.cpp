/*
 * Moves a node along a straight line with a parabolic lift on top, and hands the sum to a shared
 * helper that applies only the change since the last update. The jump to a position reuses all of
 * this and works out its distance when it starts.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Log.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps)
{
    if (jumps < 1) {
        log::warn("actions", "a jump of %d hops makes one hop", jumps);
        jumps = 1;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::init(duration);
}

JumpBy* JumpBy::clone() const
{
    return JumpBy::create(_duration, _delta, _height, _jumps);
}

JumpBy* JumpBy::reverse() const
{
    return JumpBy::create(_duration, -_delta, _height, _jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // A restarted jump has to forget the offset of its former run, or the first update would
    // subtract it from the node's position.
    _appliedOffset = Vec2::ZERO;
}

void JumpBy::update(float t)
{
    if (!_target)
        return;
    // Each hop is a parabola 0 -> height -> 0 over its share of the time.
    float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    // The factor 4 makes the peak equal the height, as 4 * 0.5 * 0.5 = 1. With 2 jumps, t = 0.25
    // is the top of the first hop; at t = 1 fmod gives 0, so the node lands on the line.
    float lift = _height * 4.0f * hop * (1.0f - hop);
    applyPositionOffset(_target, Vec2(_delta.x * t, _delta.y * t + lift), _appliedOffset);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps)
{
    _endPosition = position;
    // The zero distance only holds the place until startWithTarget() measures the real one.
    return JumpBy::init(duration, Vec2::ZERO, height, jumps);
}

JumpTo* JumpTo::clone() const
{
    return JumpTo::create(_duration, _endPosition, _height, _jumps);
}

JumpTo* JumpTo::reverse() const
{
    logNoReverse("JumpTo");
    return nullptr;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    if (target)
        _delta = _endPosition - target->getPosition();
}

} // namespace engine
