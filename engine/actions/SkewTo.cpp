/*
 * Blends a node's two skew angles in a straight line from their values at the start to fixed end
 * values. The start is read from the node in startWithTarget, so that call has to come before
 * update. SkewBy shares the same update and differs only in working out its ends at each start.
 */
#include "engine/actions/SkewTo.h"

#include "engine/scene/Node.h"

namespace engine {

SkewTo* SkewTo::create(float duration, float skewX, float skewY)
{
    return createAutoreleased<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY)
{
    _endSkewX = skewX;
    _endSkewY = skewY;
    return ActionInterval::init(duration);
}

SkewTo* SkewTo::clone() const
{
    return SkewTo::create(_duration, _endSkewX, _endSkewY);
}

void SkewTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startSkewX = target->getSkewX();
    _startSkewY = target->getSkewY();
}

void SkewTo::update(float t)
{
    if (!_target)
        return;
    // Start 10, end 30 and t 0.25 give 15; t is not clamped, so an overshooting t goes past the
    // end.
    _target->setSkewX(_startSkewX + (_endSkewX - _startSkewX) * t);
    _target->setSkewY(_startSkewY + (_endSkewY - _startSkewY) * t);
}

SkewBy* SkewBy::create(float duration, float deltaSkewX, float deltaSkewY)
{
    SkewBy* action = createAutoreleased<SkewBy>(duration, 0.0f, 0.0f);
    if (action) {
        action->_deltaSkewX = deltaSkewX;
        action->_deltaSkewY = deltaSkewY;
    }
    return action;
}

SkewBy* SkewBy::clone() const
{
    return SkewBy::create(_duration, _deltaSkewX, _deltaSkewY);
}

SkewBy* SkewBy::reverse() const
{
    return SkewBy::create(_duration, -_deltaSkewX, -_deltaSkewY);
}

void SkewBy::startWithTarget(Node* target)
{
    // The base call comes first because it reads the start angles the ends are built on.
    SkewTo::startWithTarget(target);
    _endSkewX = _startSkewX + _deltaSkewX;
    _endSkewY = _startSkewY + _deltaSkewY;
}

} // namespace engine
