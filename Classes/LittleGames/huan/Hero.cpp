/*
 * Keeps the runner's picture, side of the ring and god mode, while the circling itself is driven
 * from outside with the values stored here. setIsInGadMode starts or ends the mode and resets its
 * clock; update advances that clock each frame, calls god2End once near the end and switches the
 * mode off when time is up. The shield is made in initView, so init must have run before the side
 * or god mode is set.
 */
#include "LittleGames/huan/Hero.h"

#include <cstdio>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "app/GameConfig.h"
#include "common/CSingleton.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/SpriteFrameCache.h"

namespace {
constexpr const char* kHeroFrameFormat = "goumai_%d_%d.png";
constexpr int kHeroFrameColumn = 4;
constexpr const char* kShieldFrame = "youxijiemian_7.png";
constexpr int kShieldZ = -1;
}

Hero* Hero::create(float moveSpeed, float startRadian, bool isMoveByClockwise)
{
    Hero* hero = create();
    if (!hero)
        return nullptr;
    // These values are set only now because create() has already run initData, which would
    // overwrite them with the defaults.
    hero->setIsMoveByClockwise(isMoveByClockwise);
    hero->setMoveSpeed(moveSpeed);
    hero->setStartRadian(startRadian);
    return hero;
}

Hero* Hero::create()
{
    return engine::createAutoreleased<Hero>();
}

Hero::~Hero() = default;

bool Hero::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void Hero::initData()
{
    m_isMoveByClockwise = true;
    m_moveSpeed = kDefaultMoveSpeed;
    m_startRadian = 0.0f;
    m_isRunInCircle = true;
    m_correctAngel = kDefaultCorrectAngel;
    m_stayGadModeTime = kDefaultGadModeTime;
    m_gadModeElapsed = 0.0f;
    m_isInGadMode = false;
    m_warningStarted = false;
}

void Hero::initView()
{
    char name[48];
    // Kinds count from 0 but picture names from 1: kind 0 asks for "goumai_1_4.png".
    std::snprintf(name, sizeof(name), kHeroFrameFormat, LittleGames_GameData::getInstance()->getSelHeroKind() + 1,
                  kHeroFrameColumn);
    // A kind without its picture runs without an image; the shield and god mode still work.
    if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
        setSpriteFrame(frame);

    m_shield = engine::Sprite::createWithSpriteFrameName(kShieldFrame);
    // An empty sprite stands in for a missing frame, since the setters use the shield without a
    // null check.
    if (!m_shield)
        m_shield = engine::Sprite::create();
    m_shield->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    m_shield->setPosition(perVec2(0.5f, 0.0f, this));
    m_shield->setVisible(false);
    addChild(m_shield, kShieldZ);

    scheduleUpdate();
}

bool Hero::getIsMoveByClockwise() { return m_isMoveByClockwise; }

void Hero::setIsMoveByClockwise(bool clockwise)
{
    m_isMoveByClockwise = clockwise;
    setFlippedX(clockwise);
}

float Hero::getMoveSpeed() { return m_moveSpeed; }
void Hero::setMoveSpeed(float speed) { m_moveSpeed = speed; }
float Hero::getStartRadian() { return m_startRadian; }
void Hero::setStartRadian(float radian) { m_startRadian = radian; }
bool Hero::getIsRunInCircle() { return m_isRunInCircle; }

void Hero::setIsRunInCircle(bool inside)
{
    m_isRunInCircle = inside;
    // The anchor is the point on the ring line; the disc's reach is measured from it.
    const float anchorY = inside ? kInsideAnchorY : kOutsideAnchorY;
    // Flipping mirrors the picture but not the anchor, so the anchor has to move as well: on a
    // sprite 100 high it goes from 0 inside to 95 outside.
    setFlippedY(!inside);
    setAnchorPoint(engine::Vec2(0.5f, anchorY));
    m_shield->setFlippedY(!inside);
    m_shield->setPosition(perVec2(0.5f, anchorY, this));
    m_shield->setAnchorPoint(engine::Vec2(0.5f, inside ? kShieldInsideAnchorY : kOutsideAnchorY));
}

float Hero::getCorrectAngel() { return m_correctAngel; }
void Hero::setCorrectAngel(float degrees) { m_correctAngel = degrees; }
float Hero::getStayGadModeTime() { return m_stayGadModeTime; }
void Hero::setStayGadModeTime(float seconds) { m_stayGadModeTime = seconds; }
bool Hero::getIsInGadMode() { return m_isInGadMode; }

void Hero::setIsInGadMode(bool on, float seconds)
{
    m_isInGadMode = on;
    m_stayGadModeTime = seconds;
    m_gadModeElapsed = 0.0f;
    m_warningStarted = false;
    if (on) {
        // A new pickup during a warning cancels it and restarts the full length.
        m_shield->stopAllActions();
        // A cancelled blink can leave the shield invisible, so it is shown after the actions are
        // stopped.
        m_shield->setVisible(true);
    } else {
        m_shield->setVisible(false);
    }
}

void Hero::update(float dt)
{
    if (!m_isInGadMode)
        return;
    m_gadModeElapsed += dt;
    // With 8 seconds the warning starts once more than 6.5 have passed. The flag keeps later
    // frames from starting it again; a mode shorter than 1.5 seconds warns on its first update.
    if (m_stayGadModeTime - m_gadModeElapsed < kWarningLead && !m_warningStarted)
        god2End();
    if (m_gadModeElapsed > m_stayGadModeTime)
        setIsInGadMode(false, kDefaultGadModeTime);
}

void Hero::god2End()
{
    m_warningStarted = true;
    m_shield->runAction(engine::Blink::create(kWarningBlinkTime, kWarningBlinks));
    auto tick = [this]() { playTick(); };
    // Runs beside the blink: ticks fall at 0, 0.5 and 1.5 seconds, the last close to the mode's
    // end, and Hide follows at 3.0. A pickup taken before then must stop this sequence, or its
    // Hide would remove the new shield.
    m_shield->runAction(engine::Sequence::create(
        engine::CallFunc::create(tick), engine::DelayTime::create(0.5f), engine::CallFunc::create(tick),
        engine::DelayTime::create(1.0f), engine::CallFunc::create(tick), engine::DelayTime::create(1.5f),
        engine::Hide::create()));
}

void Hero::playTick()
{
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
}
