/*
 * Moves a node by giving the share of the distance due at t to a helper that applies only the
 * difference from the share applied before. The move to a position is the same move with its
 * distance measured at each start, so a repeated run covers just what is left.
 */
#include "engine/actions/MoveBy.h"

#include "engine/actions/ActionHelpers.h"
#include "engine/base/Ref.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return ActionInterval::init(duration);
}

MoveBy* MoveBy::clone() const
{
    return MoveBy::create(_duration, _delta);
}

MoveBy* MoveBy::reverse() const
{
    return MoveBy::create(_duration, -_delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Nothing of this run is on the node yet; a stale value would make the first update take back
    // the previous run's move.
    _appliedOffset = Vec2::ZERO;
}

void MoveBy::update(float t)
{
    if (_target)
        applyPositionOffset(_target, _delta * t, _appliedOffset);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    _endPosition = position;
    return MoveBy::init(duration, Vec2::ZERO);
}

MoveTo* MoveTo::clone() const
{
    return MoveTo::create(_duration, _endPosition);
}

MoveTo* MoveTo::reverse() const
{
    logNoReverse("MoveTo");
    return nullptr;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    if (target)
        _delta = _endPosition - target->getPosition();
}

} // namespace engine
