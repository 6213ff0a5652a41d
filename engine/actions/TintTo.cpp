/*
 * Fades a node from the colour it has at the start to a fixed one. The start colour is read again
 * at each start, so one action can be run from different colours.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/ActionHelpers.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color)
{
    _to = color;
    return ActionInterval::init(duration);
}

TintTo* TintTo::clone() const
{
    return TintTo::create(_duration, _to);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target)
        return;
    // The second argument is a signed change: from 200 to 50 it is -150, which puts the channel at
    // 125 half way.
    _target->setColor(Color3B(byteAt(_from.r, float(_to.r) - float(_from.r), t),
                              byteAt(_from.g, float(_to.g) - float(_from.g), t),
                              byteAt(_from.b, float(_to.b) - float(_from.b), t)));
}

} // namespace engine
