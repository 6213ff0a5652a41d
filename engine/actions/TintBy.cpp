/*
 * Shifts a node's colour by signed channel amounts, always reckoning from the colour read at the
 * start, so rounding and clamping do not build up from frame to frame.
 */
#include "engine/actions/TintBy.h"

#include "engine/actions/ActionHelpers.h"

namespace engine {

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue)
{
    _deltaR = deltaRed;
    _deltaG = deltaGreen;
    _deltaB = deltaBlue;
    return ActionInterval::init(duration);
}

TintBy* TintBy::clone() const
{
    return TintBy::create(_duration, _deltaR, _deltaG, _deltaB);
}

TintBy* TintBy::reverse() const
{
    // Negating an int16_t gives an int, hence the casts. Clamped change is not remembered: 200
    // plus 100 stops at 255, and the reverse then goes down to 155.
    return TintBy::create(_duration, static_cast<int16_t>(-_deltaR), static_cast<int16_t>(-_deltaG),
                          static_cast<int16_t>(-_deltaB));
}

void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getColor();
}

void TintBy::update(float t)
{
    if (!_target)
        return;
    _target->setColor(Color3B(byteAt(_from.r, _deltaR, t), byteAt(_from.g, _deltaG, t), byteAt(_from.b, _deltaB, t)));
}

} // namespace engine
