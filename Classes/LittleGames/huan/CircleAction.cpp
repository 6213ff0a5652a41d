/*
 * Places a node on a circle according to how much of a lap has passed. step feeds time to the base
 * class, update turns the lap fraction into a position and a rotation, and a repeating config
 * makes step start the next lap with the leftover time.
 */
#include "LittleGames/huan/CircleAction.h"

#include <cmath>

#include "engine/scene/Node.h"

CircleAction* CircleAction::create(float duration, const CircleConfig& config)
{
    return engine::createAutoreleased<CircleAction>(duration, config);
}

bool CircleAction::init(float duration, const CircleConfig& circleConfig)
{
    return initWithDuration(duration, circleConfig);
}

bool CircleAction::initWithDuration(float duration, const CircleConfig& circleConfig)
{
    engine::ActionInterval::init(duration);
    config = circleConfig;
    return true;
}

CircleAction* CircleAction::clone() const
{
    return create(_duration, config);
}

void CircleAction::update(float t)
{
    if (_target == nullptr)
        return;
    const double direction = config.isClockwise ? -1.0 : 1.0;
    // A quarter lap (t = 0.25) anticlockwise from -pi/2 gives 0, the rightmost point; clockwise it
    // gives -pi, the leftmost.
    const float angle = static_cast<float>(config.startRadian + 2.0 * M_PI * t * direction);
    _target->setPosition(config.center.x + config.radius * std::cos(angle),
                         config.center.y + config.radius * std::sin(angle));
    // CircleLayer::testLinkedRings inverts this formula to recover the angle, so the two must
    // change together.
    _target->setRotation(-(angle * DEGREES_PER_RADIAN + config.correctAngel));
}

void CircleAction::step(float dt)
{
    engine::ActionInterval::step(dt);
    if (!config.isRepeat || _target == nullptr || _elapsed < _duration)
        return;
    // With a 2 s lap and 5.5 s elapsed, the overshoot is 3.5 s and is cut to 1.5 s.
    float overshoot = _elapsed - _duration;
    // A long pause carries over at most one lap's worth, so the motion never runs ahead.
    if (overshoot > _duration && _duration > 0.0f)
        overshoot = std::fmod(overshoot, _duration);
    startWithTarget(_target);
    engine::ActionInterval::step(0.0f);
    engine::ActionInterval::step(overshoot);
}

engine::Vec2 CircleAction::getPositionByRadian(float radian) const
{
    return engine::Vec2(config.center.x + config.radius * std::cos(radian),
                        config.center.y + config.radius * std::sin(radian));
}
