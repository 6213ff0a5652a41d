/*
 * Moves a sprite round a circle by adding up the arc length it has run and turning that into an
 * angle each frame. startRunAroundCenter sets the circle and start point and switches the frame
 * updates on; the speed is set separately and is zero after init, so the sprite stands still until
 * it gets one.
 */
#include "LittleGames/huan/Role.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kOutsideAnchorY = 0.9f;
}

bool Role::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void Role::initData()
{
    m_isRunInCircle = true;
    m_lineSpeed = 0.0f;
    m_moveCircleLength = 0.0f;
    m_perimeter = 0.0f;
}

void Role::initView()
{
    setSpriteFrame(kFrameName);
    setIsRunInCircle(true);
}

void Role::startRunAroundCenter(const AroundCircleInfo& info)
{
    unscheduleUpdate();
    m_info = info;
    // The start length is worked out from the stored circle, so m_info must be set first.
    initOtherData();
    scheduleUpdate();
}

void Role::initOtherData()
{
    m_perimeter = 2.0f * kPi * m_info.radius;
    m_moveCircleLength = m_info.startRadian * m_info.radius;
}

void Role::update(float dt)
{
    // A circle of no size has no angle to run along.
    if (m_info.radius == 0.0f)
        return;
    const float direction = m_info.isClockwise ? -1.0f : 1.0f;
    m_moveCircleLength += m_lineSpeed * dt * direction;
    // Arc length over radius gives radians: on a radius of 100, a start at 1 rad is length 100,
    // and half a second at 200 px/s counterclockwise makes it 200, or 2 rad.
    const float angle = m_moveCircleLength / m_info.radius;
    setPosition(m_info.center + engine::Vec2(std::cos(angle), std::sin(angle)) * m_info.radius);
    // The angle grows counterclockwise while the node's rotation grows clockwise, hence the minus
    // sign.
    setRotation(-(angle * kDegreesPerRadian + m_info.correctAngel));
}

bool Role::getIsRunInCircle() { return m_isRunInCircle; }

void Role::setIsRunInCircle(bool inside)
{
    m_isRunInCircle = inside;
    setFlippedY(!inside);
    setAnchorPoint(engine::Vec2(0.5f, inside ? 0.0f : kOutsideAnchorY));
}

AroundCircleInfo Role::getAroundCircleInfo() { return m_info; }
void Role::setAroundCircleInfo(const AroundCircleInfo& info) { m_info = info; }
float Role::getLineSpeed() { return m_lineSpeed; }
void Role::setLineSpeed(float speed) { m_lineSpeed = speed; }
float Role::getMoveCircleLength() { return m_moveCircleLength; }
void Role::setMoveCircleLength(float length) { m_moveCircleLength = length; }
float Role::getPerimeter() { return m_perimeter; }
void Role::setPerimeter(float perimeter) { m_perimeter = perimeter; }
