/*
 * Derives visibility from the progress alone, and puts the saved visibility back at the end and in
 * `stop`.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

Blink* Blink::create(float duration, int times)
{
    return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, int times)
{
    // Keeps `_times` at 1 or more, so `update` never divides by 0.
    if (times < 1) {
        log::warn("actions", "a blink of %d times blinks once", times);
        times = 1;
    }
    _times = times;
    return ActionInterval::init(duration);
}

Blink* Blink::clone() const
{
    return Blink::create(_duration, _times);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _originalVisible = target->isVisible();
}

void Blink::stop()
{
    if (_target)
        _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t)
{
    if (!_target)
        return;
    // Handled apart, since with one blink fmod(1, 1) is 0 and would hide the node.
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink is a slice of time: hidden in its first half, shown in its second.
    float slice = 1.0f / static_cast<float>(_times);
    // With 2 blinks a slice is 0.5: t = 0.6 is 0.1 into it, so hidden; t = 0.9 is 0.4 into it, so
    // shown.
    float into = std::fmod(t, slice);
    _target->setVisible(into > slice / 2.0f);
}

} // namespace engine
