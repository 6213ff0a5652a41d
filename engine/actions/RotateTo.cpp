#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees)
{
    _endAngle = degrees;
    return ActionInterval::init(duration);
}

RotateTo* RotateTo::clone() const
{
    return RotateTo::create(_duration, _endAngle);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    // Whole turns the node made before do not count: it ends at the angle, the short way.
    _startAngle = std::fmod(target->getRotation(), 360.0f);
    _diffAngle = std::fmod(_endAngle - _startAngle, 360.0f);
    if (_diffAngle > 180.0f)
        _diffAngle -= 360.0f;
    if (_diffAngle < -180.0f)
        _diffAngle += 360.0f;
}

void RotateTo::update(float t)
{
    if (_target)
        _target->setRotation(_startAngle + _diffAngle * t);
}

} // namespace engine
