#include "LittleGames/physics/CrossingCar.h"

#include <cstdio>

#include "LittleGames/physics/OneTapPhysics.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"

using namespace engine;

CrossingCar* CrossingCar::create(const CrossingCarType& type)
{
    auto* car = new CrossingCar();
    car->setCarType(type);
    if (!car->initWithCarType()) {
        delete car;
        return nullptr;
    }
    car->autorelease();
    return car;
}

std::string CrossingCar::imageOf(CrossingCarType type)
{
    char name[64];
    std::snprintf(name, sizeof name, IMAGE_FORMAT, type >= 0 && type < CrossingCarType_Count ? int(type) : 0);
    return name;
}

bool CrossingCar::initWithCarType()
{
    const std::string image = imageOf(m_carType);
    if (!Sprite::initWithFile(image)) {
        log::error(OneTapPhysics::LOG_TAG, "car picture %s does not load; the lane cannot be made", image.c_str());
        return false;
    }
    // The same masks as an obstacle part: the ball is reported, not pushed.
    setPhysicsBody(OneTapPhysics::createObstacleBox(getContentSize()));
    return true;
}
