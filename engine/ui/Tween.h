#pragma once

#include <algorithm>

namespace engine {

// A straight change from one value to another over a time, advanced by frame times. The
// widgets animate their offsets and zooms with it from their own timers, so they need no
// action system and stop with their node's timers.
template <class T>
class Tween {
public:
    void start(const T& from, const T& to, float duration)
    {
        _from = from;
        _to = to;
        _duration = duration;
        _elapsed = 0.0f;
    }
    // The value after another dt seconds; a duration of zero or less ends at once.
    T step(float dt)
    {
        _elapsed += dt;
        return value();
    }
    T value() const { return _from + (_to - _from) * progress(); }
    float progress() const { return _duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f; }
    bool isDone() const { return progress() >= 1.0f; }
    const T& getTarget() const { return _to; }

private:
    T _from{};
    T _to{};
    float _duration = 0.0f;  // seconds
    float _elapsed = 0.0f;   // seconds
};

} // namespace engine
