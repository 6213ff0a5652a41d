#include "LittleGames/physics/CrossingCar.h"

#include <cstdio>
#include <set>
#include <string>

#include "LittleGames/physics/OneTapPhysics.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/PhysicsBody.h"

using namespace engine;

namespace {
std::set<std::string>& unloadablePictures()
{
    static std::set<std::string> files;
    return files;
}
} // namespace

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
    // The ground asks for new roads every frame. A picture that did not load will not load the
    // next time either: it is tried, and its failure logged, once per file.
    const std::string found = FileUtils::getInstance()->fullPathForFilename(image);
    const std::string& file = found.empty() ? image : found;
    std::set<std::string>& unloadable = unloadablePictures();
    if (unloadable.count(file) > 0)
        return false;
    if (!Sprite::initWithFile(image)) {
        unloadable.insert(file);
        log::error(OneTapPhysics::LOG_TAG, "car picture %s does not load; lanes of its car cannot be made", image.c_str());
        return false;
    }
    // The same masks as an obstacle part: the ball is reported, not pushed.
    setPhysicsBody(OneTapPhysics::createObstacleBox(getContentSize()));
    return true;
}
