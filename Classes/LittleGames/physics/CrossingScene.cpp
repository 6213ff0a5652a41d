/*
 * Runs the road crossing round: a lifted finger scores and queues one lane of scroll, and
 * updateOne works that queue off while it moves the cars, drops roads that have left the window
 * and stacks new ones on top. Contact between the ball and a car ends the round, stops the updates
 * and hands the score off after a delay. The base car speed is a global shared with the lanes,
 * which read it as they are built.
 */
#include "LittleGames/physics/CrossingScene.h"

#include "LittleGames/physics/CrossingCar.h"
#include "LittleGames/physics/CrossingRoad.h"
#include "LittleGames/physics/OneTapPhysics.h"
#include "app/GameConfig.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Log.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/platform/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUtils.h"
#include "myad/CPlatformDelegate.h"

using namespace engine;

float crossingCarSpeed[5] = {1.2f, 1.2f, 1.5f, 2.0f, 1.0f};
float corssyCurrentSpeed = CrossingScene::START_CAR_SPEED;

Scene* CrossingScene::createPhysicsScene()
{
    return OneTapPhysics::createPhysicsScene<CrossingScene>();
}

CrossingScene::CrossingScene()
{
    // The global outlives the scene, so it is reset here, before the first lanes are built, or a
    // new round would start at the last one's speed.
    corssyCurrentSpeed = START_CAR_SPEED;
    // All car pictures are loaded up front, before any road asks for a car.
    for (int type = 0; type < CrossingCarType_Count; ++type)
        TextureCache::getInstance()->addImage(CrossingCar::imageOf(static_cast<CrossingCarType>(type)));
}

CrossingScene::~CrossingScene() = default;

void CrossingScene::onEnter()
{
    Layer::onEnter();
    CPlatformDelegate::getInstance()->setBannerVisible(true);
    initView();
    initListener();
}

void CrossingScene::onExit()
{
    unschedule(UPDATE_KEY);
    m_listeners.remove();
    CPlatformDelegate::getInstance()->setBannerVisible(false);
    m_roads.clear();
    Layer::onExit();
}

void CrossingScene::initView()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    addChild(LayerColor::create(OneTapPhysics::BACKGROUND), -1);
    // No band is lower than 170 points, so this count covers the window even when the lowest road
    // has all but scrolled out. A height of 1136 gives 6.68 + 2, cut to 8, and the seven upper
    // roads alone fill at least 1190.
    m_roadLimit = static_cast<int>(win.height / CrossingRoad::GRASS_BAND + 2);
    m_roads.reserve(static_cast<size_t>(m_roadLimit + 1));

    m_ball = Sprite::createWithSpriteFrameName(OneTapPhysics::BALL_IMAGE);
    // The ball may be missing from the loaded sprite frames, so its own file is the second source.
    if (m_ball == nullptr) {
        log::warn(OneTapPhysics::LOG_TAG, "frame %s is not loaded; the ball is drawn from its file",
                  OneTapPhysics::BALL_IMAGE);
        m_ball = zem_CreateSprite(OneTapPhysics::BALL_IMAGE);
    }
    m_ball->setPosition(win.width * 0.5f, BALL_Y);
    Sprite* shadow = zem_CreateSprite(OneTapPhysics::BALL_SHADOW_IMAGE);
    shadow->setPosition(perVec(0.5f, 0.4f, m_ball));
    m_ball->addChild(shadow);
    m_ball->setPhysicsBody(OneTapPhysics::createBallBody(m_ball));
    addChild(m_ball, 1);

    addRoads();

    Sprite* plate = zem_CreateSprite(PLATE_IMAGE);
    plate->setScale(PLATE_SCALE);
    plate->setPosition(win.width / 2, win.height * 0.93f);
    addChild(plate, OneTapPhysics::SCORE_Z_ORDER);
    m_scoreLabel = Label::createWithCharMap("0", DIGITS, GLYPH_WIDTH, GLYPH_HEIGHT, FIRST_CHAR);
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        zem_ToNodeCenter(m_scoreLabel, plate);
        plate->addChild(m_scoreLabel, 20);
    }
    schedule([this](float dt) { updateOne(dt); }, UPDATE_KEY);
}

void CrossingScene::initListener()
{
    OneTapListeners::Handlers handlers;
    handlers.keyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    handlers.touchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    handlers.touchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    handlers.contactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
    m_listeners.install(this, handlers);
}

void CrossingScene::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK)
        SceneManager::getInstance()->popScene();
}

void CrossingScene::addRoads()
{
    // Only an empty list gets the starting grass. Two bands of 170 and one strip of 85 put the
    // third band's top strip at 425 to 510, with the ball at its middle, 467.5, so no car can
    // reach it before the first hop.
    if (m_roads.empty())
        for (int i = 0; i < START_GRASS_BANDS; ++i)
            if (addNextOneRoad(0) == nullptr)
                return;
    while (m_roads.size() < static_cast<size_t>(m_roadLimit))
        if (addNextOneRoad(Random::randomInt(1, MAX_LANES)) == nullptr)
            return; // logged by the car; a road that cannot be made is not tried again and again
}

CrossingRoad* CrossingScene::addNextOneRoad(int lanes)
{
    float y = 0;
    if (!m_roads.empty()) {
        CrossingRoad* last = m_roads.back();
        // Each road starts at the top edge of the one before it, which leaves no gap; the first
        // starts at 0.
        y = last->getPositionY() + last->getContentSize().height;
    }
    CrossingRoad* road = CrossingRoad::create(lanes);
    if (road == nullptr)
        return nullptr;
    road->setPositionY(y);
    addChild(road, 0);
    m_roads.pushBack(road);
    return road;
}

void CrossingScene::updateOne(float dt)
{
    if (m_isGameOver)
        return;
    // At 0.016 seconds a frame the step is 12.8 points, so a hop of 85 takes six full steps and a
    // last one of 8.2.
    float step = SCROLL_SPEED * dt;
    // The last step is what remains, so the ground always stops on a lane boundary.
    if (m_pendingScroll > 0 && m_pendingScroll < step)
        step = m_pendingScroll;
    // Going from the last road to the first lets erase run inside the loop: the roads that shift
    // down have already been handled.
    for (size_t i = m_roads.size(); i-- > 0;) {
        CrossingRoad* road = m_roads.at(i);
        road->updateOne(dt);
        if (m_pendingScroll > 0) {
            road->setPositionY(road->getPositionY() - step);
            // At this point the road's top edge is at or below the window's bottom. It leaves the
            // layer first, while the list still holds it.
            if (road->getPositionY() <= -road->getContentSize().height) {
                road->removeFromParent();
                m_roads.erase(i);
            }
        }
    }
    // On the last step the two values are equal, so the queue ends at exactly zero.
    if (m_pendingScroll > 0)
        m_pendingScroll -= step;
    // Topping up comes after the scroll, so a new road is placed against the top road's final
    // position for this frame.
    addRoads();
}

bool CrossingScene::onTouchBegan(Touch*, Event*)
{
    if (m_isGameOver)
        return false;
    m_ball->runAction(ScaleTo::create(SQUASH_TIME, 1.0f, SQUASH_Y));
    return true;
}

// The hop comes when the finger is lifted, not when it goes down.
void CrossingScene::onTouchEnded(Touch*, Event*)
{
    // The ball regains its shape even if the round ended while the finger was down; onJumped makes
    // its own check and then scores nothing.
    m_ball->runAction(ScaleTo::create(SQUASH_TIME, 1.0f, 1.0f));
    onJumped();
}

void CrossingScene::onJumped()
{
    if (m_isGameOver)
        return;
    ++m_score;
    OneTapPhysics::showScore(m_scoreLabel, m_score);
    SongManager::getInstance()->playChallengeSound();
    // Hops add up, so two quick taps leave up to 170 points to scroll and neither is lost.
    m_pendingScroll += HOP;
    // After ten hops the base is 200, and a lane of kind 3 built then runs at 400, while older
    // lanes keep their speed.
    corssyCurrentSpeed += CAR_SPEED_PER_HOP;
}

bool CrossingScene::onContactBegin(PhysicsContact& contact)
{
    if (m_isGameOver)
        return true;
    const int sum = OneTapPhysics::tagSum(contact);
    if (sum == OneTapPhysics::SUM_TWO_OBSTACLES)
        return false;
    if (sum == OneTapPhysics::SUM_BALL_OBSTACLE) {
        gameOver();
        PhysicsBody* a = contact.getBodyA();
        // The car can be either body of the contact, so the tag decides which node blinks.
        PhysicsBody* car = a != nullptr && a->getTag() == OneTapPhysics::TAG_OBSTACLE ? a : contact.getBodyB();
        if (car != nullptr && car->getNode() != nullptr)
            car->getNode()->runAction(Blink::create(BLINK_TIME, BLINKS));
    }
    return true;
}

void CrossingScene::gameOver()
{
    SongManager::getInstance()->playErrorEffect();
    // From here on further contacts return early, so the round ends and hands off its score once.
    m_isGameOver = true;
    // Stopping the update freezes the ground and the cars, while the hit car can still blink until
    // the hand-off.
    unschedule(UPDATE_KEY);
    scheduleOnce([this](float dt) { onGameOver(dt); }, OneTapPhysics::HAND_OFF_DELAY, GAME_OVER_KEY);
}

void CrossingScene::onGameOver(float)
{
    OneTapPhysics::handOff(m_score);
}
