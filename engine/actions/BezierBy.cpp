/*
 * Evaluates a cubic curve as an offset from the start and moves the node by what changed since the
 * last update. `BezierTo` reuses this: it keeps its points in the parent's space and turns them
 * into offsets at each start.
 */
#include "engine/actions/BezierBy.h"

#include "engine/actions/ActionHelpers.h"

namespace engine {

namespace {
// One coordinate of the curve: `a` at t = 0, `d` at t = 1. For 0, 0, 10, 10 at t = 0.5 it gives
// 3.75 + 1.25 = 5.
float bezierAt(float a, float b, float c, float d, float t)
{
    float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
} // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config)
{
    _config = config;
    return ActionInterval::init(duration);
}

BezierBy* BezierBy::clone() const
{
    return BezierBy::create(_duration, _config);
}

BezierBy* BezierBy::reverse() const
{
    // The same curve walked backwards, as offsets from its end.
    BezierConfig back;
    // In x alone, an end of 10 with controls 2 and 7 becomes an end of -10 with controls -3 and
    // -8.
    back.endPosition = -_config.endPosition;
    back.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    back.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return BezierBy::create(_duration, back);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _appliedOffset = Vec2::ZERO;
}

void BezierBy::update(float t)
{
    if (!_target)
        return;
    Vec2 offset(bezierAt(0.0f, _config.controlPoint1.x, _config.controlPoint2.x, _config.endPosition.x, t),
                bezierAt(0.0f, _config.controlPoint1.y, _config.controlPoint2.y, _config.endPosition.y, t));
    applyPositionOffset(_target, offset, _appliedOffset);
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    return createAutoreleased<BezierTo>(duration, config);
}

bool BezierTo::init(float duration, const BezierConfig& config)
{
    _toConfig = config;
    // The offsets depend on where the node is, so `startWithTarget` fills them in.
    return BezierBy::init(duration, BezierConfig());
}

BezierTo* BezierTo::clone() const
{
    return BezierTo::create(_duration, _toConfig);
}

BezierTo* BezierTo::reverse() const
{
    logNoReverse("BezierTo");
    return nullptr;
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    if (!target)
        return;
    Vec2 start = target->getPosition();
    // `_toConfig` stays untouched, so a clone or a restart from another position still reaches the
    // same end.
    _config.endPosition = _toConfig.endPosition - start;
    _config.controlPoint1 = _toConfig.controlPoint1 - start;
    _config.controlPoint2 = _toConfig.controlPoint2 - start;
}

} // namespace engine
