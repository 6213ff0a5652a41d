/*
 * Turns a node by a fixed number of degrees from the rotation read at each start. Updates write
 * start + delta * t as an absolute rotation, so a rotation set from outside during the run is
 * overwritten, unlike with the moves.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees)
{
    _deltaAngle = deltaDegrees;
    return ActionInterval::init(duration);
}

RotateBy* RotateBy::clone() const
{
    return RotateBy::create(_duration, _deltaAngle);
}

RotateBy* RotateBy::reverse() const
{
    return RotateBy::create(_duration, -_deltaAngle);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _startAngle = target->getRotation();
}

void RotateBy::update(float t)
{
    if (_target)
        _target->setRotation(_startAngle + _deltaAngle * t);
}

} // namespace engine
