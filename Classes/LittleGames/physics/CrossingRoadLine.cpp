/*
 * Makes one lane with a random direction and a car at a random place, then drives that car across
 * and wraps it round at the edges. The speed is fixed when the lane is built, as the kind's factor
 * times the shared base speed of that moment.
 */
#include "LittleGames/physics/CrossingRoadLine.h"

#include <algorithm>

#include "LittleGames/physics/CrossingScene.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

CrossingRoadLine* CrossingRoadLine::create(const CrossingCarType& type)
{
    auto* lane = new CrossingRoadLine();
    lane->setCarType(type);
    if (!lane->init()) {
        delete lane;
        return nullptr;
    }
    lane->autorelease();
    return lane;
}

bool CrossingRoadLine::init()
{
    if (!Node::init())
        return false;
    const float width = SceneManager::getInstance()->getWinSize().width;
    setContentSize(Size(width, HEIGHT));
    // A kind out of range falls back to 0, the same fallback the car's picture uses. At the
    // starting base of 150, kind 0 drives at 1.2 * 150 = 180 points per second.
    const int kind = m_carType >= 0 && m_carType < CrossingCarType_Count ? m_carType : 0;
    m_moveSpeed = crossingCarSpeed[kind] * corssyCurrentSpeed;
    m_isToRight = Random::randomInt() % 2 != 0;
    m_car = CrossingCar::create(m_carType);
    if (m_car == nullptr)
        return false;
    const float carWidth = m_car->getContentSize().width;
    // A car as wide as the window (or wider) starts at its left edge.
    const int room = std::max(0, static_cast<int>(width - carWidth));
    // In a 640 point window a 100 point car has its centre between 50 and 590, so it starts wholly
    // in view.
    m_car->setPosition(carWidth / 2 + static_cast<float>(Random::randomInt(0, room)), CAR_Y);
    if (!m_isToRight)
        m_car->setFlippedX(true);
    addChild(m_car);
    return true;
}

void CrossingRoadLine::updateOne(float dt)
{
    if (m_car == nullptr)
        return;
    const float half = m_car->getContentSize().width / 2;
    const float width = getContentSize().width;
    float x = m_car->getPositionX() + (m_isToRight ? m_moveSpeed * dt : -m_moveSpeed * dt);
    // The car wraps only once its centre is half its width past the edge, so it is out of sight
    // when it jumps.
    if (m_isToRight && x > width + half)
        x = -half;
    else if (!m_isToRight && x < -half)
        x = width + half;
    m_car->setPositionX(x);
}
