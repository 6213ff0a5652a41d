/*
 * Turns each finished touch into a jump and, during the tutorial, into progress through its steps
 * as well. It holds no game state: on every tap it finds the ring and tip layers through its
 * parent scene and asks the shared data which mode is on. Touch moves and tilt are received but
 * ignored.
 */
#include "LittleGames/huan/TouchLayer.h"

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/TipLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Sprite.h"

TouchLayer::~TouchLayer() = default;

bool TouchLayer::init()
{
    BasicLayer::init();

    auto* touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // Claimed touches go no further, so listeners behind this layer do not get them.
    touch->setSwallowTouches(true);
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    auto* tilt = engine::EventListenerAcceleration::create(
        [this](engine::Acceleration* a, engine::Event* e) { onAcceleration(a, e); });
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(tilt, this);
    return true;
}

// Returning true claims the touch; without it the end event, where the work is done, would not
// arrive.
bool TouchLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
void TouchLayer::onTouchMoved(engine::Touch*, engine::Event*) {}
void TouchLayer::onAcceleration(engine::Acceleration*, engine::Event*) {}

void TouchLayer::onTouchEnded(engine::Touch*, engine::Event*)
{
    auto* scene = dynamic_cast<GameLayer*>(getParent());
    if (!scene)
        return;
    CircleLayer* circleLayer = scene->getCircleLayer();
    TipLayer* tipLayer = scene->getTipLayer();

    if (!LittleGames_GameData::getInstance()->getisInHelpLayer()) {
        if (circleLayer)
            circleLayer->jumpHero();
        return;
    }

    // A new step already accepts taps while its image slides in, so the motion has to be checked
    // too.
    if (!tipLayer || !tipLayer->getCanContinueNextStep() || tipLayer->getIsTipMoveing())
        return;
    // Read once, because nextStep changes it: a tap on step 1 leaves the layer on step 2, and the
    // tests below must still see 1.
    const int step = tipLayer->getTipStep();
    if (step == 1) {
        tipLayer->nextStep();
    } else if (step == 2) {
        tipLayer->createOtherCircle();
        tipLayer->getTipBg()->setVisible(false);
    } else if (step >= 3) {
        if (circleLayer && circleLayer->getHero())
            circleLayer->getHero()->resume();
        if (circleLayer)
            circleLayer->setCanTestHelpColision(true);
        tipLayer->getTipBg()->setVisible(false);
    }
    if (circleLayer)
        circleLayer->jumpHero();
    tipLayer->completeGuide();
    // One tap a step: the tutorial allows the next when it shows its next step.
    if (step != 1)
        tipLayer->setCanContinueNextStep(false);
}
