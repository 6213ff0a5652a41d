#include "LittleGames/huan/CircleLayer.h"

bool CircleLayer::init()
{
    BasicLayer::init();
    initData();
    initView();
    return true;
}

void CircleLayer::initData() {}
void CircleLayer::initView() {}
void CircleLayer::update(float) { testCollsion(); }
void CircleLayer::testCollsion() {}
void CircleLayer::jumpHero() {}
Circle* CircleLayer::jumpToNextCircle() { return nullptr; }
void CircleLayer::moveHeroCircleToCeneter() {}
void CircleLayer::gameOver(int) {}
void CircleLayer::testCoinEffectEnd(float) { canShowCoinEffect = true; }
void CircleLayer::reviveGame() {}
void CircleLayer::helpUpdate(float) {}
void CircleLayer::testHelpCollsion() {}
void CircleLayer::runHeroOnCircle(float) {}
engine::Vec2 CircleLayer::itemPosInField(Circle*, engine::Node*) const { return engine::Vec2(); }
void CircleLayer::testLinkedRings(GameLayer*, const engine::Vec2&, float, bool) {}
bool CircleLayer::testEnemies(bool, bool) { return false; }
void CircleLayer::testStars(GameLayer*, bool) {}
void CircleLayer::testGadSprites(bool) {}
void CircleLayer::testPowerSprites(GameLayer*, bool) {}
