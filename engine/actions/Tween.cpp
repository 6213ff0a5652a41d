#include "engine/actions/Tween.h"

#include <cmath>

namespace engine {
namespace tween {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kHalfPi = kPi / 2.0f;
// How far the back curves swing past their ends: about a tenth of the way.
constexpr float kBackOvershoot = 1.70158f;
// The in-out back curve swings as far on each half as the one-sided curves do in all.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;

// A power that keeps the sign: another curve around this one may pass t below 0, where a
// plain power of a fractional rate has no value.
float signedPow(float t, float rate)
{
    return std::copysign(std::pow(std::fabs(t), rate), t);
}
} // namespace

float easeIn(float t, float rate)
{
    return signedPow(t, rate);
}

float easeOut(float t, float rate)
{
    return signedPow(t, 1.0f / rate);
}

float easeInOut(float t, float rate)
{
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * signedPow(t, rate);
    return 1.0f - 0.5f * signedPow(2.0f - t, rate);
}

float sineEaseIn(float t)
{
    return 1.0f - std::cos(t * kHalfPi);
}

float sineEaseOut(float t)
{
    return std::sin(t * kHalfPi);
}

float sineEaseInOut(float t)
{
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float exponentialEaseIn(float t)
{
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

float exponentialEaseOut(float t)
{
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

float exponentialEaseInOut(float t)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    if (t < 0.5f)
        return 0.5f * std::pow(2.0f, 10.0f * (t * 2.0f - 1.0f));
    return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (t * 2.0f - 1.0f)));
}

float backEaseIn(float t)
{
    const float s = kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

float backEaseOut(float t)
{
    const float s = kBackOvershoot;
    t -= 1.0f;
    return t * t * ((s + 1.0f) * t + s) + 1.0f;
}

float backEaseInOut(float t)
{
    const float s = kBackInOutOvershoot;
    t *= 2.0f;
    if (t < 1.0f)
        return 0.5f * (t * t * ((s + 1.0f) * t - s));
    t -= 2.0f;
    return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

float elasticEaseIn(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    float s = period / 4.0f;
    t -= 1.0f;
    return -std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
}

float elasticEaseOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) + 1.0f;
}

float elasticEaseInOut(float t, float period)
{
    if (t == 0.0f || t == 1.0f)
        return t;
    float s = period / 4.0f;
    t = t * 2.0f - 1.0f;
    if (t < 0.0f)
        return -0.5f * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * 2.0f * kPi / period);
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * kPi / period) * 0.5f + 1.0f;
}

float bounceEaseOut(float t)
{
    // Four parabolic arcs, each lower than the last, meeting at the ground (1).
    if (t < 1.0f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceEaseIn(float t)
{
    return 1.0f - bounceEaseOut(1.0f - t);
}

float bounceEaseInOut(float t)
{
    if (t < 0.5f)
        return bounceEaseIn(t * 2.0f) * 0.5f;
    return bounceEaseOut(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

} // namespace tween
} // namespace engine
