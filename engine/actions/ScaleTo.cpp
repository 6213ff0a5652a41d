/*
 * Interpolates the two scale axes separately, in a straight line from the scale read at the start
 * to an end scale. The multiplying variant turns its factors into end scales at each start, once
 * the base has read the node's current scale, and then shares the base's update.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endScaleX = scaleX;
    _endScaleY = scaleY;
    return ActionInterval::init(duration);
}

ScaleTo* ScaleTo::clone() const
{
    return ScaleTo::create(_duration, _endScaleX, _endScaleY);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _startScaleX = target->getScaleX();
    _startScaleY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!_target)
        return;
    _target->setScaleX(_startScaleX + (_endScaleX - _startScaleX) * t);
    _target->setScaleY(_startScaleY + (_endScaleY - _startScaleY) * t);
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    ScaleBy* action = createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
    if (action) {
        // The factors need fields of their own because a start overwrites the end scales, while
        // clone() and reverse() still need the original factors.
        action->_byX = scaleX;
        action->_byY = scaleY;
    }
    return action;
}

ScaleBy* ScaleBy::clone() const
{
    return ScaleBy::create(_duration, _byX, _byY);
}

ScaleBy* ScaleBy::reverse() const
{
    // The way back uses 1 / factor, so 4 becomes 0.25; a factor of 0 has no inverse.
    if (_byX == 0.0f || _byY == 0.0f) {
        logNoReverse("ScaleBy with a factor of 0");
        return nullptr;
    }
    return ScaleBy::create(_duration, 1.0f / _byX, 1.0f / _byY);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // A node at scale 3 with a factor of 2 ends at 6; running the action again from there ends at
    // 12.
    _endScaleX = _startScaleX * _byX;
    _endScaleY = _startScaleY * _byY;
}

} // namespace engine
