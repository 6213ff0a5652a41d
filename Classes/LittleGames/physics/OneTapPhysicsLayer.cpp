/*
 * Carries a run from entering the stage to the results. Entering builds the scenery and installs
 * the listeners; the first tap turns on gravity and the per-frame update; a contact then either
 * hands an obstacle to the subclass for scoring or ends the run and schedules the hand-off. The
 * flags m_started and m_over gate these steps. The world must be set before the layer enters, or
 * its gravity is left as it was.
 */
#include "LittleGames/physics/OneTapPhysicsLayer.h"

#include "LittleGames/physics/OneTapPhysics.h"
#include "app/GameConfig.h"
#include "data/SongManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"

using namespace engine;

OneTapPhysicsLayer::OneTapPhysicsLayer()
{
    // In a window 1000 points wide the first spawn comes after 300 points, two seconds at the
    // starting speed of 150.
    m_spawnCountdown = SceneManager::getInstance()->getWinSize().width * FIRST_SPAWN_FRACTION;
}

OneTapPhysicsLayer::~OneTapPhysicsLayer() = default;

void OneTapPhysicsLayer::onEnter()
{
    Layer::onEnter();
    initView();
    addListeners();
}

void OneTapPhysicsLayer::onExit()
{
    unschedule(UPDATE_KEY);
    // This empties the list only; it does not take the obstacles off the layer as children.
    m_obstacles.clear();
    m_listeners.remove();
    Layer::onExit();
}

void OneTapPhysicsLayer::addListeners()
{
    OneTapListeners::Handlers handlers;
    // The handlers capture this, so they must not outlive the layer; onExit() takes them off.
    handlers.keyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    handlers.touchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    handlers.contactBegin = [this](PhysicsContact& contact) { return onContactBegin(contact); };
    m_listeners.install(this, handlers);
}

void OneTapPhysicsLayer::onKeyReleased(KeyCode key, Event*)
{
    if (key == KeyCode::KEY_BACK)
        SceneManager::getInstance()->popScene();
}

bool OneTapPhysicsLayer::onTouchBegan(Touch*, Event*)
{
    // After the end the touch is left unclaimed and no jump follows.
    if (m_over)
        return false;
    onJumped();
    return true;
}

void OneTapPhysicsLayer::initView()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    addBackground();
    addScoreLabel();
    addGroundBlock(GROUND_HEIGHT);
    addGroundLine();
    // The ball has to exist before the guide, which is placed from its position and height, and
    // before the bob, which runs on it.
    addBall(Vec2(win.width * BALL_X, win.height * BALL_Y), ballZOrder());
    if (m_world != nullptr)
        m_world->setGravity(Vec2(0, OneTapPhysics::GRAVITY_Y));
    addGuide();
    startIdleBob();
    m_obstacles.reserve(OneTapPhysics::OBSTACLE_LIST_CAPACITY);
}

void OneTapPhysicsLayer::addBackground()
{
    addChild(LayerColor::create(OneTapPhysics::BACKGROUND), -1);
}

void OneTapPhysicsLayer::addScoreLabel()
{
    const Size win = SceneManager::getInstance()->getWinSize();
    m_scoreLabel = OneTapPhysics::createScoreLabel();
    // The pointer stays null then, and showScore() skips the label.
    if (m_scoreLabel == nullptr)
        return;
    m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_scoreLabel->setPosition(win.width * 0.5f, win.height * SCORE_Y);
    addChild(m_scoreLabel, OneTapPhysics::SCORE_Z_ORDER);
}

void OneTapPhysicsLayer::addGroundBlock(float heightFraction)
{
    const Size win = SceneManager::getInstance()->getWinSize();
    const Size size(win.width, win.height * heightFraction);
    m_groundBlock = OneTapPhysics::createSlab(size);
    const Color4B colour = OneTapPhysics::getObstacleColor();
    m_groundBlock->setColor(Color3B(colour.r, colour.g, colour.b));
    m_groudBody = OneTapPhysics::createGroundBlockBody(size);
    m_groundBlock->setPhysicsBody(m_groudBody);
    // In a window 1280 points high the block is 256 high and centred on the bottom edge, so its
    // top lies at 128.
    m_groundBlock->setPosition(win.width * 0.5f, 0);
    addChild(m_groundBlock, 0);
}

void OneTapPhysicsLayer::addGroundLine()
{
    Node* line = Node::create();
    line->setPhysicsBody(OneTapPhysics::createGroundLineBody(SceneManager::getInstance()->getWinSize().width));
    addChild(line, 0);
}

void OneTapPhysicsLayer::addBall(const Vec2& position, int zOrder)
{
    m_ball = zem_CreateSprite(OneTapPhysics::BALL_IMAGE);
    m_ball->setPosition(position);
    Sprite* shadow = zem_CreateSprite(OneTapPhysics::BALL_SHADOW_IMAGE);
    shadow->setPosition(perVec(0.5f, 0.4f, m_ball));
    m_ball->addChild(shadow);
    m_ball->setPhysicsBody(OneTapPhysics::createBallBody(m_ball));
    addChild(m_ball, zOrder);
}

void OneTapPhysicsLayer::addGuide()
{
    m_guide = Sprite::create(GUIDE_IMAGE);
    // An empty sprite stands in for a missing picture, so the first tap can hide the guide without
    // a null check.
    if (m_guide == nullptr)
        m_guide = Sprite::create();
    m_guide->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    m_guide->setPosition(m_ball->getPositionX(), m_ball->getPositionY() + m_ball->getContentSize().height);
    addChild(m_guide, 10);
}

void OneTapPhysicsLayer::startIdleBob()
{
    // The legs of +25 and -25 cancel out, so the ball is back at its height after each cycle of
    // 0.25 + 0.25 + 0.05 = 0.55 seconds. The body's gravity is still off while this runs.
    auto* up = EaseOut::create(MoveBy::create(BOB_LEG, Vec2(0, BOB_HEIGHT)), 1.1f);
    auto* down = EaseIn::create(MoveBy::create(BOB_LEG, Vec2(0, -BOB_HEIGHT)), 1.2f);
    m_ball->runAction(RepeatForever::create(Sequence::create(up, down, DelayTime::create(BOB_PAUSE))));
}

bool OneTapPhysicsLayer::onContactBegin(PhysicsContact& contact)
{
    // The ball can still touch things while it falls after the end; without this check each touch
    // would play the error sound again.
    if (m_over)
        return true;
    switch (OneTapPhysics::tagSum(contact)) {
    case OneTapPhysics::SUM_TWO_OBSTACLES:
        return false;
    case OneTapPhysics::SUM_BALL_OBSTACLE:
    case OneTapPhysics::SUM_BALL_GROUND_BLOCK:
    case OneTapPhysics::SUM_BALL_GROUND_LINE:
        gameOver();
        break;
    case OneTapPhysics::SUM_BALL_SENSOR:
        if (Node* obstacle = OneTapPhysics::sensorOwner(contact))
            onSensorReached(obstacle);
        break;
    default:
        break;
    }
    return true;
}

void OneTapPhysicsLayer::onJumped()
{
    if (m_over)
        return;
    PhysicsBody* body = m_ball->getPhysicsBody();
    if (!m_started) {
        m_started = true;
        if (body != nullptr)
            body->setGravityEnable(true);
        m_guide->setVisible(false);
        schedule([this](float dt) { updateOne(dt); }, UPDATE_KEY);
    }
    // The endless bob has to stop here, or it would go on moving the ball during the run.
    m_ball->stopAllActions();
    // The speed is set, not added, so a tap lifts a falling ball as high as a resting one: 750² /
    // (2 × 2000), about 141 points, reached after 0.375 seconds.
    if (body != nullptr)
        body->setVelocity(Vec2(0, JUMP_SPEED));
    SongManager::getInstance()->playChallengeSound();
}

void OneTapPhysicsLayer::gameOver()
{
    SongManager::getInstance()->playErrorEffect();
    m_over = true;
    // Any upward speed is dropped while gravity stays on, so the ball falls from rest.
    if (PhysicsBody* body = m_ball->getPhysicsBody())
        body->setVelocity(Vec2::ZERO);
    scheduleHandOffOnce();
}

void OneTapPhysicsLayer::scheduleHandOffOnce()
{
    // A pending hand-off is neither restarted nor repeated by a later landing.
    if (m_handedOff || isScheduled(GAME_OVER_KEY))
        return;
    scheduleOnce([this](float dt) { onGameOver(dt); }, OneTapPhysics::HAND_OFF_DELAY, GAME_OVER_KEY);
}

void OneTapPhysicsLayer::onGameOver(float)
{
    if (m_handedOff)
        return;
    // Set before the hand-off, so that a call arriving during or after it returns early.
    m_handedOff = true;
    OneTapPhysics::handOff(m_score);
}

void OneTapPhysicsLayer::showScore()
{
    OneTapPhysics::showScore(m_scoreLabel, m_score);
}
