/*
 * Runs a timed tapping round on a queue of rings in which the front ring alone carries the tap
 * calls. Right taps, and wrong taps while the bar is above zero, go through addNewBall, which
 * sends the front ring off, adds a small one at the back and hands the calls to the new front.
 * Taps and the clock tick share the time bar: taps raise or lower it, and the tick drains it and
 * ends the run when it is low. Both endings take the calls away first and schedule doGameOver,
 * which passes the score on. initGame relies on the label, tip and bar made in the constructor.
 */
#include "LittleGames/rotation/CRotationBall.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/handoff/ChallengeHandOff.h"
#include "LittleGames/rotation/CBallTable.h"
#include "app/GameConfig.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/Camera.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"
#include "gui/zemUIProgressBar.h"
#include "gui/zemUISpriteEx.h"
#include "myad/CPlatformDelegate.h"

using namespace engine;

namespace {
const char* const kBarImage = "img/challenge/rotation/process_on.png";
const char* const kBarBackground = "img/challenge/rotation/process_bg.png";
const char* const kDigits = "img/number/challenge_score_num_1.png";
const char* const kWrongSound = "audio/tileDrop.mp3";
const Color3B kBarColor(61, 190, 245);
constexpr float kNewRingScale = 0.01f;
constexpr float kRingMoveTime = 0.2f;
constexpr float kFlyOffScale = 1.6f;
constexpr float kFlyOffTime = 0.3f;
constexpr float kCollapseDelay = 0.3f;
constexpr float kCollapseSwell = 1.5f;
constexpr float kCollapseSwellTime = 0.18f;
constexpr float kCollapseScale = 0.001f;
constexpr float kCollapseTime = 0.3f;
constexpr float kShakeStep = 10;
constexpr float kShakeLegTime = 0.05f;
constexpr float kTipScale = 1.5f;
constexpr float kTipGap = 16;  // between the outer ring's balls and the tip
constexpr int kShakeRepeats = 3;
constexpr int kShakeMilliseconds = 100;

Size winSize()
{
    return SceneManager::getInstance()->getWinSize();
}
} // namespace

CRotationBall* CRotationBall::create()
{
    return engine::createAutoreleased<CRotationBall>();
}

CRotationBall::CRotationBall()
{
    srand48(static_cast<long>(std::time(nullptr)));
    // The balls are frames of the game's own sheet.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    setSceneBgColor(Color4B(255, 255, 255, 255));
    const Size win = winSize();

    m_timeBar = zemUIProgressBar::create(kBarImage, kBarBackground);
    m_timeBar->setPercentage(100);
    // The bar picture is white for tinting; on the white page it needs a colour to read.
    m_timeBar->setProgressColor(kBarColor);
    m_timeBar->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_timeBar->setPosition(perVec(0.5f, 0.94f));
    addChild(m_timeBar, 0);

    m_scoreLabel = zemUILabel::create(kDigits, 49, 80, '0');
    m_scoreLabel->setString("0");
    m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    m_scoreLabel->setScale(0.9f);
    m_scoreLabel->setPosition(perVec(0.5f, 0.895f));
    addChild(m_scoreLabel, 11);

    m_tipBg = zem_CreateSprite("ts_bg_1.png");
    m_tipBg->setScale(kTipScale);
    // tipHeight reads the tip's own height and the ball frame, so the tip must exist and the sheet
    // be loaded by now.
    m_tipBg->setPosition(win.width / 2, tipHeight(win));
    addChild(m_tipBg, 100);
    m_tipText = zem_CreateSprite("tsn_t_8.png");
    m_tipText->setPosition(m_tipBg->getContentSize().width / 2, m_tipBg->getContentSize().height / 2);
    m_tipBg->addChild(m_tipText);
}

// The tip stands under the rings. At 0.7 of the height it lay on the outer ring's path and hid
// its top balls, the very ones to tap, until the first tap.
float CRotationBall::tipHeight(const Size& win) const
{
    const float tipHalf = m_tipBg->getContentSize().height * kTipScale / 2;
    const float under = win.height / 2 - getOuterReach() - kTipGap - tipHalf;
    // On a short window the space under the rings runs out; the lower limit of half the tip's
    // height then keeps its bottom edge at zero or above, even if it overlaps the rings.
    return std::max(tipHalf, under);
}

float CRotationBall::getOuterReach() const
{
    SpriteFrame* ball = zem_GetSpriteFrame(CBallTable::kBallFrame);
    const float ballHalf = ball != nullptr ? ball->getOriginalSize().height / 2 : 0.0f;
    // Ball and radius both grow with the ring's scale: at 1.2 the ball centres lie 288 from the
    // middle, and 1.2 times half a ball comes on top. Without the frame the ball part counts as
    // zero.
    return (CBallTable::kBallRadius + ballHalf) * m_ringScales[0];
}

CRotationBall::~CRotationBall() = default;

void CRotationBall::onEnter()
{
    CSceneEx::onEnter();
    initGame();
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
}

void CRotationBall::onExit()
{
    unschedule(schedule_selector(CRotationBall::updateTime));
    CSceneEx::onExit();
}

void CRotationBall::initGame()
{
    // A coin toss for the first ring only; makeRing flips the direction after each ring, so
    // neighbours turn against each other.
    m_direction = lrand48() % 100 < 50;
    m_score = 0;
    m_ballCount = kBallCount;
    m_turnTime = kTurnTimeStart;
    m_scoreLabel->setString("0");
    m_tipBg->setVisible(true);
    m_timeBar->setPercentage(100);
    for (CBallTable* ring : m_rings)
        ring->removeFromParent();
    m_rings.clear();
    m_ringScales[0] = 1.2f;
    m_ringScales[1] = 0.6f;
    m_ringScales[2] = 0.2f;
    // Made from the outside in, because makeRing appends and the front of the list has to be the
    // outer ring.
    for (int i = 0; i < kRingCount; ++i)
        makeRing(m_ringScales[i]);
    handCallsTo(m_rings.front());
}

CBallTable* CRotationBall::makeRing(float scale)
{
    CBallTable* ring = CBallTable::create();
    ring->initWithCount(m_ballCount);
    ring->setPosition(Vec2(winSize().width / 2, winSize().height / 2));
    ring->setScale(scale);
    addChild(ring, 0);
    // The turn time is fixed when the ring is made. A later change of m_turnTime speeds up new
    // rings, not those already turning.
    ring->runAction(RepeatForever::create(RotateBy::create(m_turnTime, m_direction ? -360.0f : 360.0f)));
    m_direction = !m_direction;
    m_rings.pushBack(ring);
    return ring;
}

void CRotationBall::handCallsTo(CBallTable* ring)
{
    ring->setErrorCall(CallFunc::create([this]() { onError(); }));
    ring->setRightCall(CallFunc::create([this]() { onRight(); }));
}

void CRotationBall::endCalls()
{
    if (m_rings.empty())
        return;
    // Clearing the front ring is enough, as addNewBall strips a ring of its calls before the next
    // one gets them.
    m_rings.front()->setRightCall(nullptr);
    m_rings.front()->setErrorCall(nullptr);
}

void CRotationBall::startClock()
{
    // The visible tip doubles as the mark that the clock has not started. Both tap handlers call
    // this each time, and it schedules the tick just once per run; initGame shows the tip again to
    // rearm it.
    if (!m_tipBg->isVisible())
        return;
    m_tipBg->setVisible(false);
    schedule(schedule_selector(CRotationBall::updateTime), kTimeTick);
}

void CRotationBall::onRight()
{
    startClock();
    ++m_score;
    m_scoreLabel->setString(std::to_string(m_score));
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    addNewBall();
    // Capped at a full bar: 95 plus the bonus of 10 gives 100.
    if (m_timeBar != nullptr)
        m_timeBar->setPercentage(std::min(m_timeBar->getPercentage() + kRightBonus, 100.0f));
}

void CRotationBall::onError()
{
    startClock();
    if (m_timeBar == nullptr)
        return;
    // The cost comes off after this test, so a wrong tap at 20 still brings a new ring. Taking 25
    // then leaves the bar below the time-out level, and the next tick ends the run.
    if (m_timeBar->getPercentage() > 0) {
        CSingleton<CMusicManager>::getInstance()->playToolkitEffect(kWrongSound);
        doScreenShake();
        addNewBall();
    } else {
        // Reached when another wrong tap lands on a used-up bar before the tick has noticed it.
        // The calls go first, so no tap can score during the delay before the results.
        endCalls();
        scheduleOnce(schedule_selector(CRotationBall::doGameOver), kGameOverDelay);
        unschedule(schedule_selector(CRotationBall::updateTime));
    }
    m_timeBar->setPercentage(m_timeBar->getPercentage() - kErrorCost);
}

void CRotationBall::updateTime(float dt)
{
    if (m_timeBar == nullptr)
        return;
    if (m_timeBar->getPercentage() > kTimeOutLevel) {
        // Scaled by dt, the drain is about 1 point per 0.1 second tick; untouched, a full bar
        // reaches 5 after some 9.5 seconds.
        m_timeBar->setPercentage(m_timeBar->getPercentage() - kDrainPerSecond * dt);
        return;
    }
    endCalls();
    scheduleOnce(schedule_selector(CRotationBall::doGameOver), kGameOverDelay);
    unschedule(schedule_selector(CRotationBall::updateTime));
    // The collapse takes 0.3 + 0.18 + 0.3 = 0.78 seconds, so it is over before doGameOver runs
    // after 1 second. Raising any of these times means checking that sum against kGameOverDelay.
    for (CBallTable* ring : m_rings)
        ring->runAction(Sequence::create(DelayTime::create(kCollapseDelay),
                                         ScaleBy::create(kCollapseSwellTime, kCollapseSwell),
                                         ScaleTo::create(kCollapseTime, kCollapseScale)));
}

void CRotationBall::addNewBall()
{
    CBallTable* outgoing = m_rings.front();
    // The extra hold keeps the pointer good for the steps below after the list has let go of the
    // ring.
    outgoing->retain();
    m_rings.erase(0);
    // The departing ring takes no more taps while it flies off: a second tap on it would score
    // or cost again for a ring already gone.
    outgoing->setRightCall(nullptr);
    outgoing->setErrorCall(nullptr);
    outgoing->runAction(Sequence::create(ScaleTo::create(kFlyOffTime, kFlyOffScale), RemoveSelf::create()));
    for (zemUISpriteEx* ball : outgoing->getAllBall())
        ball->runAction(FadeOut::create(kFlyOffTime));
    outgoing->release();

    // From 5 seconds in steps of 0.05, it takes about 76 new rings to come down to 1.2.
    if (m_turnTime > kTurnTimeMin)
        m_turnTime -= kTurnTimeStep;
    makeRing(kNewRingScale);
    // With the old front gone, every ring is one place further forward: the middle one grows from
    // 0.6 to 1.2, the inner one from 0.2 to 0.6, and the new one from 0.01 to 0.2.
    for (size_t i = 0; i < m_rings.size() && i < static_cast<size_t>(kRingCount); ++i)
        m_rings.at(i)->runAction(ScaleTo::create(kRingMoveTime, m_ringScales[i]));
    handCallsTo(m_rings.front());
}

void CRotationBall::doScreenShake()
{
    Camera* camera = Camera::getDefaultCamera(this);
    if (camera != nullptr) {
        const Vec2 p = camera->getPosition();
        const Vec2 step(kShakeStep, -kShakeStep);
        // The camera swings between 10 right and down and 10 left and up, three times in 0.3
        // seconds. The closing move of zero length puts it back exactly where it was.
        camera->runAction(Sequence::create(
            Repeat::create(Sequence::create(MoveTo::create(kShakeLegTime, p + step), MoveTo::create(kShakeLegTime, p - step)),
                           kShakeRepeats),
            MoveTo::create(0, p)));
    }
    CPlatformDelegate::getInstance()->doShake(kShakeMilliseconds);
}

void CRotationBall::doGameOver(float)
{
    unschedule(schedule_selector(CRotationBall::updateTime));
    CSingleton<CMusicManager>::getInstance()->doPlayError("");
    ChallengeHandOff::toResults(m_score);
}
