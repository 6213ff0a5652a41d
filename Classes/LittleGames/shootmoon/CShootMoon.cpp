/*
 * Runs a shooter with one rocket at a time. Each update moves the moon and then tests the rockets
 * against its new place, while TouchBegin fires a rocket and closes the m_isReady gate. A hit in
 * _collision scores, removes the rocket and opens the gate again; a rocket that is not hit plays
 * its action sequence to the end, where _onBulletMoveEnd hands the score over. Rockets are both in
 * the container and in m_rockets, so the two have to be emptied together.
 */
#include "LittleGames/shootmoon/CShootMoon.h"

#include <cstdlib>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "app/GameConfig.h"
#include "common/CSingleton.h"
#include "LittleGames/handoff/ChallengeHandOff.h"
#include "data/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {
// The face, rocket and flash frames are numbered from 1; the toolkit's short form counts from 0.
constexpr int kFirstFrame = 1;
const char* const kBackground = "img/challenge/shoot_moom_bg.png";
const char* const kFirstFace = "img/challenge/shoot_moon/happy_2_1.png";
const char* const kLine = "img/challenge/shoot_moon/line.png";
const char* const kRocket = "img/challenge/shoot_moon/rocket_";
const char* const kFlash = "img/challenge/shoot_moon/rocket_point_";
const char* const kLaugh = "img/challenge/shoot_moon/haha1.mp3";
const char* const kGainDigits = "img/challenge/shoot_moon/shootnum.png";
const char* const kScoreDigits = "img/number/challenge_score_num_2.png";
constexpr float kRocketFrameDelay = 0.2f;
constexpr float kFlashFrameDelay = 0.08f;
constexpr float kGainRise = 100;
constexpr float kGainTime = 1.5f;
constexpr float kGainBelowMoon = 50;
constexpr float kGainScale = 3.0f;

Size winSize()
{
    return SceneManager::getInstance()->getWinSize();
}

std::string songName(long pick)
{
    return "img/challenge/shoot_moon/songPt" + std::to_string(pick) + ".mp3";
}
} // namespace

CShootMoon* CShootMoon::create()
{
    return engine::createAutoreleased<CShootMoon>();
}

CShootMoon::CShootMoon()
{
    for (int i = 0; i < 3; ++i) {
        m_happyFaces.push_back("img/challenge/shoot_moon/happy_" + std::to_string(i) + "_");
        m_sadFaces.push_back("img/challenge/shoot_moon/sad_" + std::to_string(i) + "_");
    }
    setEnableTouch(true);
    // Holding the pictures in one node lets onEnter clear a former run with a single call.
    m_container = Node::create();
    addChild(m_container);
}

CShootMoon::~CShootMoon() = default;

void CShootMoon::onEnter()
{
    CSceneEx::onEnter();
    NotificationCenter::getInstance()->addObserver(this, callfuncO_selector(CShootMoon::resumeMusic),
                                                   kNotifyResumeMusic);
    if (CSingleton<CMusicManager>::getInstance()->getIsEnablePlayMusic())
        AudioEngine::getInstance()->playBackgroundMusic(songName(lrand48() % 2 + 1), false);
    m_isReady = true;
    m_score = 0;
    m_isHandedOff = false;
    m_rockets.clear();
    m_container->removeAllChildren();

    const Size win = winSize();
    Sprite* background = zem_CreateSprite(kBackground);
    background->setScale(GameConfig::getInstance()->getBgScale());
    zem_ToNodeCenter(background, nullptr);
    m_container->addChild(background);

    m_moon = zem_CreateSprite(kFirstFace);
    m_moon->setPosition(kMoonStartX, win.height - m_moon->getContentSize().height);
    m_container->addChild(m_moon);
    // update uses m_moon without a null check, so it is scheduled after the moon has been made.
    scheduleUpdate();

    Sprite* line = zem_CreateSprite(kLine);
    line->setPosition(0.5f * win.width, kLaunchLine * win.height);
    m_container->addChild(line);

    // The label hangs on the scene, not on the container, so clearing the container did not remove
    // an earlier one.
    if (m_scoreLabel != nullptr)
        m_scoreLabel->removeFromParent();
    m_scoreLabel = zemUILabel::create(kScoreDigits, 54, 68, '0');
    m_scoreLabel->setString("0");
    m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_scoreLabel->setPosition(win.width / 2, win.height * 0.93f);
    addChild(m_scoreLabel, 10);

    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
}

void CShootMoon::onExit()
{
    NotificationCenter::getInstance()->removeObserver(this, kNotifyResumeMusic);
    AudioEngine::getInstance()->stopBackgroundMusic(false);
    CSceneEx::onExit();
    // Taking a flying rocket out also drops its sequence, so it cannot ask for the results after
    // the scene has been left.
    for (Sprite* rocket : m_rockets)
        rocket->removeFromParent();
    m_rockets.clear();
    getEventDispatcher()->removeEventListenersForTarget(this);
    unscheduleUpdate();
}

void CShootMoon::update(float dt)
{
    const Size win = winSize();
    const Size moon = m_moon->getContentSize();
    // Direction is a sign and speed is in pixels per second, so dt keeps the pace the same at any
    // frame rate: 200 at 60 frames a second is about 3.3 pixels a frame.
    float x = m_moon->getPositionX() + dt * m_xDirection * m_xSpeed;
    float y = m_moon->getPositionY() + dt * m_yDirection * m_ySpeed;
    m_moon->setPosition(x, y);
    // The direction is set, not flipped. A moon that is still past the edge on the next frame goes
    // on heading inward instead of jittering back and forth there.
    if (x < moon.width / 2)
        m_xDirection = 1;
    else if (x > win.width - moon.width / 2)
        m_xDirection = -1;
    // Both vertical bounds use half the moon's width.
    if (y < kLaunchLine * win.height + moon.width / 2)
        m_yDirection = 1;
    else if (y > win.height - moon.width / 2)
        m_yDirection = -1;
    _collision();
}

bool CShootMoon::TouchBegin(Touch* touch, Event*)
{
    // Closed from the launch until a hit. A miss does not open it, so no further rocket can be
    // fired while the moon laughs and the results are due.
    if (!m_isReady)
        return false;
    // The moon speeds up with every shot, hit or not: ten shots take it from 200 to 230 on each
    // axis.
    m_xSpeed += kSpeedStep;
    m_ySpeed += kSpeedStep;
    m_isReady = false;
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);

    const Size win = winSize();
    // Only the x of the touch counts; a tap at any height fires from the launch line.
    const Vec2 start(touch->getLocation().x, kLaunchLine * win.height);
    Sprite* rocket = Sprite::create();
    rocket->runAction(RepeatForever::create(zem_CreateAni(kRocket, kFirstFrame, 2, kRocketFrameDelay, false)));
    rocket->setPosition(start);
    m_container->addChild(rocket);
    m_rockets.pushBack(rocket);
    // This sequence is the path of a miss. On a window 1000 high the rocket climbs from 200 to
    // 1050, just past the top, in 2 seconds; the laugh follows, and the run ends 1 second later.
    rocket->runAction(Sequence::create(
        MoveBy::create(kRocketTime, Vec2(0, kRocketRise * win.height)),
        CallFunc::create([]() { CSingleton<CMusicManager>::getInstance()->playEffect(kLaugh); }),
        DelayTime::create(kLaughTime), CallFuncN::create([this](Node* node) { _onBulletMoveEnd(node); })));

    Sprite* flash = Sprite::create();
    flash->setPosition(start);
    m_container->addChild(flash);
    flash->runAction(Sequence::create(zem_CreateAni(kFlash, kFirstFrame, 4, kFlashFrameDelay, false), RemoveSelf::create()));
    return true;
}

int CShootMoon::hitGain(int moonWidth, int rocketX, int moonX)
{
    // Whole-number division drops the remainder: with a moon 160 wide, a rocket dead centre gives
    // 16 points and one 45 to the side gives 115 / 10 = 11.
    return (moonWidth - std::abs(rocketX - moonX)) / 10;
}

void CShootMoon::_collision()
{
    const int moonX = static_cast<int>(m_moon->getPositionX());
    const Size moon = m_moon->getContentSize();
    const int moonWidth = static_cast<int>(moon.width);
    const Rect box = m_moon->getBoundingBox();
    // The margin on both sides and the share add up to the whole moon (2 * 0.1875 + 0.625 = 1),
    // which centres the box. For a moon 160 wide it starts 30 in and is 100 wide, so grazing the
    // rim does not count.
    const Rect hitBox(box.origin.x + kHitMargin * moon.width, box.origin.y + kHitMargin * moon.height,
                      kHitShare * moon.width, kHitShare * moon.height);
    for (size_t i = 0; i < m_rockets.size(); ++i) {
        Sprite* rocket = m_rockets.at(i);
        if (!rocket->getBoundingBox().intersectsRect(hitBox))
            continue;
        const int gain = hitGain(moonWidth, static_cast<int>(rocket->getPositionX()), moonX);
        m_score += gain;
        m_scoreLabel->setString(toStr(m_score));

        zemUILabel* pop = zemUILabel::create(kGainDigits, 20, 24, '0');
        pop->setString(toStr(gain));
        pop->setPosition(m_moon->getPositionX(), m_moon->getPositionY() - kGainBelowMoon);
        pop->setScale(kGainScale);
        pop->setColor(Color3B(255, 255, 0));
        pop->runAction(Sequence::create(MoveBy::create(kGainTime, Vec2(0, kGainRise)), RemoveSelf::create()));
        m_container->addChild(pop);

        // Removing the rocket also cancels its pending miss.
        rocket->removeFromParent();
        m_rockets.erase(i);
        m_isReady = true;
        // The remainder runs from 0 to 13, so adding 1 picks one of the files numbered 1 to 14.
        CSingleton<CMusicManager>::getInstance()->playToolkitEffect(
            "img/challenge/shoot_moon/hit" + std::to_string(lrand48() % kHitSounds + 1) + ".mp3");
        // Ends the face animation still running, which would otherwise compete with the sad one
        // for the picture. The drift goes on, because update moves the moon and no action does.
        m_moon->stopAllActions();
        const std::string& sad = m_sadFaces[lrand48() % m_sadFaces.size()];
        m_moon->runAction(Sequence::create(Repeat::create(zem_CreateAni(sad, kFirstFrame, 2, kFaceDelay, false), kSadRepeats),
                                           CallFunc::create([this]() { _onRestoreImage(); })));
        // The loop must not go on after a hit, since erasing entry i has shifted the ones behind
        // it.
        return;
    }
}

void CShootMoon::_onRestoreImage()
{
    // The moon shows a still face from onEnter until the first hit; this loop starts when a sad
    // animation has finished and runs until the next hit stops it.
    const std::string& happy = m_happyFaces[lrand48() % m_happyFaces.size()];
    m_moon->runAction(RepeatForever::create(zem_CreateAni(happy, kFirstFrame, 2, kFaceDelay, false)));
}

void CShootMoon::_onBulletMoveEnd(Node*)
{
    // Lets the results be asked for once per run; onEnter clears the flag.
    if (m_isHandedOff)
        return;
    m_isHandedOff = true;
    ChallengeHandOff::toResults(m_score);
}

void CShootMoon::resumeMusic(Ref*)
{
    // The song is resumed only while sound is enabled in the game data, whoever sends the
    // notification.
    if (GameData::getInstance()->getIsVoiceEnable())
        AudioEngine::getInstance()->resumeBackgroundMusic();
}
