#include "LittleGames/huan/CircleManager.h"

#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"

CircleManager* CircleManager::create(CircleLayer* field)
{
    CircleManager* manager = new CircleManager();
    manager->circleLayer = field;
    manager->init();
    manager->autorelease();
    return manager;
}

bool CircleManager::init()
{
    engine::Node::init();
    initData();
    return true;
}

void CircleManager::initData() {}
CircleManager::~CircleManager() = default;
Circle* CircleManager::createNextCircle(Circle*, int, int, int) { return nullptr; }
void CircleManager::createRandomCircles(Circle*, int) {}
int CircleManager::getNextCircleRandius() { return 0; }
bool CircleManager::isCircleOutScreen(Circle*) { return true; }
bool CircleManager::canPlaceThisCircle(Circle*) { return true; }
float CircleManager::getNextRadian(int, int) { return 0.0f; }
engine::Vec2 CircleManager::getNextCirclePos(Circle*, Circle*) { return engine::Vec2(); }
void CircleManager::createSpecialCircles(Circle*) {}
Circle* CircleManager::createCirclesShape1(const engine::Vec2&) { return nullptr; }
Circle* CircleManager::createCirclesShape2(const engine::Vec2&) { return nullptr; }
Circle* CircleManager::createCirclesShape3(const engine::Vec2&) { return nullptr; }
Circle* CircleManager::createCirclesShape4(const engine::Vec2&) { return nullptr; }
Circle* CircleManager::createCirclesShape5(const engine::Vec2&) { return nullptr; }
void CircleManager::updateCirclesColor(Circle*) {}
void CircleManager::updateNextCircleColor(Circle*) {}
void CircleManager::createHelpNextCircle(Circle*) {}
Circle* CircleManager::getLastNextCircle(Circle* ring) { return ring; }
Enemy* CircleManager::getOrCreateEnemy() { return nullptr; }
GadSprite* CircleManager::getOrCreateGadSprite() { return nullptr; }
PowerSprite* CircleManager::getOrCreatePowerSprite() { return nullptr; }
AwardStar* CircleManager::getOrCreateStar() { return nullptr; }
Circle* CircleManager::takeRing(int) { return nullptr; }
std::vector<Circle*> CircleManager::buildFormation(int, const engine::Vec2&) { return {}; }
engine::Vec2 CircleManager::ringScreenOffset() const { return engine::Vec2(); }
