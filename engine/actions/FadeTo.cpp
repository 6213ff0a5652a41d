/*
 * Blends a node's opacity in a straight line from the value read at the start to a fixed end
 * value. The fade-in and fade-out variants only fix that end at 255 or 0 and reverse into each
 * other, so either one begins from whatever opacity the node has.
 */
#include "engine/actions/FadeTo.h"

#include "engine/actions/ActionHelpers.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity)
{
    _toOpacity = opacity;
    return ActionInterval::init(duration);
}

FadeTo* FadeTo::clone() const
{
    return FadeTo::create(_duration, _toOpacity);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _fromOpacity = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target)
        return;
    // The difference is signed: from 200 down to 50 it is -150, which puts the halfway point at
    // 125.
    _target->setOpacity(byteAt(_fromOpacity, float(_toOpacity) - float(_fromOpacity), t));
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration, static_cast<uint8_t>(255));
}

FadeIn* FadeIn::clone() const
{
    return FadeIn::create(_duration);
}

FadeTo* FadeIn::reverse() const
{
    return FadeOut::create(_duration);
}

FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration, static_cast<uint8_t>(0));
}

FadeOut* FadeOut::clone() const
{
    return FadeOut::create(_duration);
}

FadeTo* FadeOut::reverse() const
{
    return FadeIn::create(_duration);
}

} // namespace engine
