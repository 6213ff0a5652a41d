#include "LittleGames/huan/Circle.h"

Circle* Circle::create(int index, float value)
{
    Circle* ring = new Circle();
    ring->setRadiusIndex(index);
    ring->setRadius(value);
    if (!ring->init()) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    return ring;
}

bool Circle::init() { return engine::Sprite::init(); }
void Circle::initData() {}
void Circle::initView() {}
Circle::~Circle() = default;
void Circle::updateRadius(int, float) {}
void Circle::toNextRadius(float, float) {}
void Circle::setSerialNum(int serial, int) { serialNum = serial; }
void Circle::setSerialLabelVisible(bool) {}
void Circle::setSerialNumLabelBlue() {}
void Circle::setSolidCircleVisible(bool) {}
void Circle::setColor(const engine::Color3B& color) { engine::Sprite::setColor(color); }
void Circle::updateDrawColor(const engine::Color4B& color) { drawColor = color; }
void Circle::updateDrawSelf() {}
void Circle::cononectNext(Circle* ring) { nextConnectCircles.push_back(ring); }
void Circle::cononectPre(Circle* ring) { preConnectCircles.push_back(ring); }
void Circle::connectMutual(Circle*) {}
bool Circle::testHasConnect(Circle*) const { return false; }
Circle* Circle::getLastNextCircle(Circle* ring) { return ring; }
float Circle::getNextCircleStartRadian(Circle*) const { return 0.0f; }
engine::Vec2 Circle::getContactPos(float) const { return engine::Vec2(); }
std::vector<engine::Vec2> Circle::getPreAndNextPos() const { return {}; }
void Circle::addOthers() {}
void Circle::addSpeedEnemy(bool, float, int) {}
void Circle::addFixEnemy(bool, int, float) {}
void Circle::addGadSprite(bool) {}
void Circle::addPowerSprite(bool) {}
void Circle::addStar(bool, int, float) {}
void Circle::addStealthEnemy(bool, float) {}
void Circle::clearSelfInfo() {}
CircleManager* Circle::findCircleManager() const { return nullptr; }
void Circle::showRingFrame() {}
void Circle::placeOnRing(engine::Node*, const engine::Vec2&, float) const {}
