#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
uint8_t mixChannel(uint8_t from, float delta, float t)
{
    // Eases may overshoot: keep the value a valid channel.
    float value = static_cast<float>(from) + delta * t;
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}
} // namespace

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
    _target->setColor(Color3B(mixChannel(_from.r, float(_to.r) - float(_from.r), t),
                              mixChannel(_from.g, float(_to.g) - float(_from.g), t),
                              mixChannel(_from.b, float(_to.b) - float(_from.b), t)));
}

} // namespace engine
