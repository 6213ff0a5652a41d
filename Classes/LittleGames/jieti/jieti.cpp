/*
 * Runs the stair as a queue of steps: the front one holds the ball, the second is the target of
 * the next jump. A press changes the ball's column and zidongMove compares it with the target's: a
 * match scores, puts the ball on the target and drops the front step, a mismatch ends the run. The
 * first score starts a slide that renews itself, adding a step on top and moving the stair down,
 * and a per-frame check on the ball. Each end clears m_isRunning and goes through timeOver to
 * GameOver, which hands the score over.
 */
#include "LittleGames/jieti/jieti.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "app/GameConfig.h"
#include "common/MySprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUIProgressBar.h"
#include "gui/zemUtils.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

namespace {
const char* const kBackground = "img/challenge/fun_stair_bg.jpg";
const char* const kBoardImage = "img/challenge/funstair/board.png";
const char* const kStepImage = "funstair/baseline.png";
const char* const kBallImage = "funstair/ball.png";
const char* const kDropImage = "funstair/drop.png";
const char* const kLeftImage = "img/challenge/funstair/left.png";
const char* const kUpImage = "img/challenge/funstair/up.png";
const char* const kDigits = "img/number/challenge_score_num_funstair.png";
const char* const kGameOverSound = "audio/gameover.wav";
constexpr float kBoardY = 0.59f;
constexpr float kButtonY = -0.12f;
constexpr int kBottomLineZ = 10;
constexpr int kButtonZ = 11;
constexpr int kScoreZ = 20;
constexpr int kOverlayZ = 30;
constexpr int kBallZ = 1;
constexpr float kPulse = 0.1f;
constexpr float kDropScale = 1.5f;
constexpr float kDropFallRows = 6.0f;   // a drop falls in six slide intervals, at most 4 s
constexpr float kDropFade = 0.2f;
constexpr float kBlink = 0.1f;
const char* const kTimeOutImage = "bk_t_1121.png";
constexpr int kTimeOutZ = 100;
// The countdown bar's colour by quarter of its percentage, lowest first.
const Color3B kBarColors[4] = {Color3B(250, 31, 2), Color3B(240, 180, 10), Color3B(250, 248, 10),
                               Color3B(24, 236, 60)};

Size windowSize()
{
    return SceneManager::getInstance()->getVisibleSize();
}
} // namespace

jieti* jieti::create()
{
    auto* scene = new jieti();
    if (!scene->init()) {
        // The scene is not in the autorelease pool yet, so a failed init has to free it directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

jieti::~jieti() = default;

// The columns lie 72 apart at offsets -252 to 252 from the board's centre, so they number 0 to 7.
// The first step, 36 left of the centre, gives (-36 + 252) / 72 = 3. Slides change y alone, so a
// step keeps its column.
int jieti::columnOf(float x) const
{
    const float cx = m_board->getContentSize().width / 2;
    return static_cast<int>((x - cx + kEdge) / kStepGap);
}

bool jieti::init()
{
    if (!Scene::init())
        return false;
    m_slideInterval = kStartInterval;
    m_score = 0;
    m_ballColumn = 0;
    m_lastDirection = LEFT;
    const float bgScale = GameConfig::getInstance()->getBgScale();

    Sprite* background = zem_CreateSprite(kBackground);
    background->setScale(bgScale);
    background->setPosition(perVec2(0.5f, 0.5f));
    addChild(background);

    m_board = zem_CreateSprite(kBoardImage);
    m_board->setScale(bgScale);
    m_board->setPosition(perVec2(0.5f, kBoardY));
    addChild(m_board);
    const float cx = m_board->getContentSize().width / 2;
    const float cy = m_board->getContentSize().height / 2;

    m_bottomLine = LayerColor::create(Color4B(255, 255, 255, 0), windowSize().width, kBottomLineHeight);
    // A layer ignores its anchor when positioned unless this is switched off. With it off, the
    // strip's lower edge lies on the board's bottom edge, the line that updatePengzhuang tests.
    m_bottomLine->setIgnoreAnchorPointForPosition(false);
    m_bottomLine->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_bottomLine->setPosition(cx, 0);
    m_board->addChild(m_bottomLine, kBottomLineZ);

    Vec2 position(cx - 36.0f, cy - kFirstStepBelow);
    for (int i = 0; i < kStartSteps; ++i) {
        if (i > 0)
            position = nextStepPosition(position);
        addStep(position);
        // The first two columns are all the first jump needs: where the ball is and where it must
        // land. Later targets come from leaveFirstStep.
        if (i == 0)
            m_ballColumn = columnOf(position.x);
        if (i == 1)
            m_nextColumn = columnOf(position.x);
    }
    m_ball = placeBall(m_steps.at(0));

    MySprite* left = MySprite::create(kLeftImage, [this](Ref* sender) { onLeftBtn(sender); }, ClickEffectGray);
    MySprite* up = MySprite::create(kUpImage, [this](Ref* sender) { onUpBtn(sender); }, ClickEffectGray);
    MySprite* right = MySprite::create(kLeftImage, [this](Ref* sender) { onRightBtn(sender); }, ClickEffectGray);
    right->setFlippedX(true);
    // The three arrays are read with one index, so their order must agree.
    const float xs[] = {0.2f, 0.5f, 0.8f};
    const char* names[] = {"leftBtn", "upBtn", "rightBtn"};
    MySprite* buttons[] = {left, up, right};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setPosition(perVec2(xs[i], kButtonY, m_board));
        buttons[i]->setName(names[i]);
        m_board->addChild(buttons[i], kButtonZ);
    }

    m_scoreLabel = Label::createWithCharMap("0", kDigits, 57, 78, '0');
    // Without a digit label the game still runs; showScore makes the same check.
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_scoreLabel->setPosition(perVec(0.5f, 0.94f));
        addChild(m_scoreLabel, kScoreZ);
    }
    // Nothing moves until the first right jump.
    m_isRunning = true;
    return true;
}

void jieti::onEnter()
{
    CSceneEx::onEnter();
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kPlayKind);
}

void jieti::onExit()
{
    CSceneEx::onExit();
}

// Draws 0 for up and right, 1 for up and left, 2 for straight up. In an outer column both sideways
// draws become the inward one, so the stair turns in two times out of three there.
Vec2 jieti::nextStepPosition(const Vec2& p) const
{
    const float cx = m_board->getContentSize().width / 2;
    int r = Random::randomInt(0, 2);
    // Straight up is allowed from any column, so 2 needs no correction. The exact comparison with
    // kEdge works because x changes in whole steps of 72: -36 - 3 * 72 = -252 and -36 + 4 * 72 =
    // 252.
    if (r != 2) {
        // At an edge the stair turns inward.
        if (p.x - cx == -kEdge)
            r = 0;
        else if (p.x - cx == kEdge)
            r = 1;
    }
    switch (r) {
    case 0: return p + Vec2(kStepGap, kStepGap);
    case 1: return p + Vec2(-kStepGap, kStepGap);
    default: return p + Vec2(0, kStepGap);
    }
}

// A step is a pair at one position: a transparent node that carries the ball and goes once the
// ball has left, and a picture that stays until it has slid off the board. Both must get the same
// moves, or the ball would part from the step seen under it.
void jieti::addStep(const Vec2& position)
{
    Sprite* step = zem_CreateSprite(kStepImage);
    step->setPosition(position);
    step->setOpacity(0);
    m_board->addChild(step);
    m_steps.pushBack(step);
    Sprite* picture = zem_CreateSprite(kStepImage);
    picture->setPosition(position);
    m_board->addChild(picture);
    m_stepImages.pushBack(picture);
}

// As a child of the step the ball follows its slides without an action of its own, and it is
// removed along with the step.
Sprite* jieti::placeBall(Sprite* step)
{
    Sprite* ball = zem_CreateSprite(kBallImage);
    ball->setName("ball");
    ball->setAnchorPoint(Vec2(0.5f, 0.0f));
    ball->setPosition(perVec2(0.5f, 1.0f, step));
    step->addChild(ball, kBallZ);
    return ball;
}

void jieti::onLeftBtn(Ref*)
{
    press(LEFT);
}

void jieti::onUpBtn(Ref*)
{
    press(UP);
}

void jieti::onRightBtn(Ref*)
{
    press(RIGHT);
}

// The column changes before zidongMove judges it. The direction is kept because a miss needs it to
// place the ball.
void jieti::press(Direction direction)
{
    if (m_steps.size() <= 2 || !m_isRunning)
        return;
    // The note sounds for wrong jumps too.
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    m_lastDirection = direction;
    if (direction == LEFT)
        m_ballColumn -= 1;
    else if (direction == RIGHT)
        m_ballColumn += 1;
    zidongMove();
}

void jieti::startSlides()
{
    // The direct call makes the first slide at once. Its zero stands for the full interval, so
    // that slide lasts 0.8 s and leaves 0.78 s for the next.
    updateTimeOne(0);
    schedule(schedule_selector(jieti::updatePengzhuang));
    schedule(schedule_selector(jieti::updateTimeOne), m_slideInterval);
}

void jieti::zidongMove()
{
    // A jump needs three steps: one to leave, one to land on and one to become the next target.
    if (m_steps.size() <= 2)
        return;
    if (m_ballColumn != m_nextColumn) {
        m_isRunning = false;
        static const Vec2 kMissed[] = {Vec2(-kStepGap, kStepGap), Vec2(0, kStepGap), Vec2(kStepGap, kStepGap)};
        // The ball hangs where the missing step would be.
        if (m_ball != nullptr)
            m_ball->setPosition(m_ball->getPosition() + kMissed[m_lastDirection]);
        stopChecks();
        timeOver();
        return;
    }
    // Before the increment the score is 0 on the first right jump alone, so the slides are started
    // once.
    if (m_score == 0)
        startSlides();
    m_score += 1;
    // The score climbs by one and equals 50 just once, so the drops are scheduled once. The direct
    // call releases the first drop without a wait of 5 s.
    if (m_score == kDropScore) {
        updateshuiDi(0);
        schedule(schedule_selector(jieti::updateshuiDi), kDropInterval);
    }
    showScore();

    // The ball is made anew on the target rather than moved between parents. This must come before
    // leaveFirstStep, which removes step 0 with its children.
    if (m_ball != nullptr)
        m_ball->removeFromParentAndCleanup(true);
    m_ball = placeBall(m_steps.at(1));
    m_ball->runAction(Sequence::create(ScaleTo::create(0, 1.0f), ScaleTo::create(kPulse, 1.0f, 1.1f),
                                       ScaleTo::create(kPulse, 1.0f, 0.9f), ScaleTo::create(kPulse, 1.0f, 1.1f),
                                       ScaleTo::create(kPulse, 1.0f, 0.9f), ScaleTo::create(kPulse, 1.0f, 1.1f),
                                       ScaleTo::create(kPulse, 1.0f, 1.0f)));
    leaveFirstStep();
}

void jieti::showScore()
{
    if (m_scoreLabel == nullptr)
        return;
    m_scoreLabel->setString(toStr(m_score));
    m_scoreLabel->runAction(Sequence::create(ScaleTo::create(kPulse, 1.3f), ScaleTo::create(kPulse, 1.0f)));
}

void jieti::leaveFirstStep()
{
    Sprite* left = m_steps.at(0);
    // A ball still on the step (the older judge does not move it) goes with it.
    if (m_ball != nullptr && m_ball->getParent() == left)
        m_ball = nullptr;
    left->removeFromParent();
    m_steps.erase(0);
    // The indices have shifted: the former third step is now the target, so callers must enter
    // with at least three steps.
    m_nextColumn = columnOf(m_steps.at(1)->getPositionX());
}

void jieti::updateTimeOne(float elapsed)
{
    // One-shot in effect: each slide starts the next with the interval in force.
    unschedule(schedule_selector(jieti::updateTimeOne));
    // The time since the last slide becomes the length of this one. After an end the chain stops
    // here, as nothing schedules the next slide.
    if (m_isRunning)
        zidongHualuo(elapsed);
}

void jieti::zidongHualuo(float duration)
{
    if (duration == 0)
        duration = m_slideInterval;
    // The new step is added before the moves are handed out, so it slides down with the rest.
    addStep(nextStepPosition(m_steps.back()->getPosition()));
    const Vec2 down(0, -kStepGap);
    for (size_t i = 0; i < m_steps.size(); ++i)
        m_steps.at(i)->runAction(MoveBy::create(duration, down));
    // Pictures are cleared before they move, so one that crosses the lower edge in this slide goes
    // at the next.
    removePicturesBelowBoard();
    for (size_t i = 0; i < m_stepImages.size(); ++i)
        m_stepImages.at(i)->runAction(MoveBy::create(duration, down));
    if (!m_isRunning)
        return;
    // About twenty slides take the interval from 0.8 s to 0.4 s. Repeated float subtraction can
    // miss 0.4 slightly, and the else branch then sets it exactly.
    if (m_slideInterval > kMinInterval)
        m_slideInterval -= kIntervalStep;
    else
        m_slideInterval = kMinInterval;
    schedule(schedule_selector(jieti::updateTimeOne), m_slideInterval);
}

// Collects first and erases afterwards: erasing inside the index loop would move the next picture
// into the place just tested and skip it.
void jieti::removePicturesBelowBoard()
{
    std::vector<Sprite*> gone;
    for (size_t i = 0; i < m_stepImages.size(); ++i)
        if (m_stepImages.at(i)->getPositionY() < 0)
            gone.push_back(m_stepImages.at(i));
    for (Sprite* picture : gone) {
        picture->removeFromParent();
        m_stepImages.eraseObject(picture);
    }
}

// The ball's closing fall can take it past the bottom line, so a check still running would call
// timeOver a second time.
void jieti::stopChecks()
{
    unschedule(schedule_selector(jieti::updateTimeOne));
    unschedule(schedule_selector(jieti::updatePengzhuang));
}

void jieti::updatePengzhuang(float)
{
    if (m_ball == nullptr)
        return;
    // World coordinates make the positions comparable: the ball hangs under a moving step, the
    // line and the drop under the board.
    const Vec2 ball = m_ball->convertToWorldSpace(Vec2::ZERO);
    if (ball.y < m_bottomLine->convertToWorldSpace(Vec2::ZERO).y) {
        m_isRunning = false;
        timeOver();
        stopChecks();
        return;
    }
    if (m_drop == nullptr)
        return;
    const Vec2 drop = m_drop->convertToWorldSpace(Vec2::ZERO);
    const Size size = m_drop->getContentSize();
    // The content size is the one before scaling, so kDropScale does not widen the hit range. With
    // a drop picture 100 wide, the two origins must be less than 50 apart in x.
    if (std::fabs(drop.x - ball.x) < size.width / 2 && std::fabs(drop.y - ball.y) < size.height / 2) {
        m_isRunning = false;
        unschedule(schedule_selector(jieti::updateshuiDi));
        m_drop->runAction(FadeOut::create(kDropFade));
        timeOver();
        stopChecks();
    }
}

void jieti::updateshuiDi(float)
{
    const int k = Random::randomInt(0, 9);
    // A draw of 3 gives 216 - 252 = -36, the column where the run starts.
    const float x = kStepGap * static_cast<float>(k) - kEdge;
    // One sprite serves every drop. That works because a fall takes about 4 s at most and drops
    // come 5 s apart, so the last move is over before the sprite goes back to the top.
    if (m_drop == nullptr) {
        m_drop = zem_CreateSprite(kDropImage);
        m_drop->setName("drop");
        m_drop->setScale(kDropScale);
        m_board->addChild(m_drop);
    }
    m_drop->setPosition(perVec2(0.5f, 1.0f, m_board) + Vec2(x, 0));
    m_drop->setOpacity(255);
    // At an interval of 0.8 s six rows would take 4.8 s and are cut to 4 s; at 0.4 s the fall
    // takes 2.4 s.
    const float fall = std::min(kDropFallRows * m_slideInterval, kMaxDropFall);
    m_drop->runAction(Sequence::create(MoveBy::create(fall, Vec2(0, -1.1f * m_board->getContentSize().height)),
                                       FadeOut::create(0.01f)));
}

void jieti::addOverlay()
{
    ChallengeHandOff::addTouchShield(this, kOverlayZ, Color4B(0, 0, 0, 0));
}

void jieti::timeOver()
{
    CSingleton<CMusicManager>::getInstance()->doPlayError("");
    addOverlay();
    // With no ball there is nothing to animate, so the results follow at once.
    if (m_ball == nullptr) {
        GameOver();
        return;
    }
    // The ball falls to the bottom of the screen; one already below it stays where it is.
    const float y = std::max(0.0f, m_ball->convertToWorldSpace(Vec2::ZERO).y);
    const float h = windowSize().height;
    std::vector<FiniteTimeAction*> steps;
    // The last of the eight fades, i = 7, goes to 255, so the ball is visible again when it falls.
    for (int i = 0; i < 8; ++i)
        steps.push_back(FadeTo::create(kBlink, i % 2 == 0 ? 0 : 255));
    // The duration gives a speed of one window height per second: from halfway up the fall takes
    // 0.5 s.
    steps.push_back(MoveBy::create(y / h, Vec2(0, -y)));
    steps.push_back(CallFunc::create([this] { GameOver(); }));
    m_ball->runAction(Sequence::create(steps));
}

void jieti::GameOver()
{
    // Through the sound helper: a player who turned sound off hears no game-over sound, as
    // every other sound of the game follows the switch.
    CSingleton<CMusicManager>::getInstance()->playToolkitEffect(kGameOverSound);
    ChallengeHandOff::toResults(m_score);
}

// ---- the countdown version, which nothing starts ----

void jieti::updateTime(float)
{
    if (!m_isRunning || m_progressBar == nullptr)
        return;
    const float percentage = m_progressBar->getPercentage();
    // A tick takes 0.33 and is skipped at 1 or less, so the bar cannot go below zero.
    if (percentage > 1)
        m_progressBar->setPercentage(percentage - kBarTick);
    m_timeLeft -= kTimeTick;
    if (m_timeLabel != nullptr)
        m_timeLabel->setString(getDisplayStr(true));
    // At 60 percent 60 / 25 = 2 picks the third colour. A full bar gives 4, which is cut to 3.
    const int quarter = std::min(3, std::max(0, static_cast<int>(m_progressBar->getPercentage()) / 25));
    m_progressBar->setProgressColor(kBarColors[quarter]);
    // The limit lies half a tick above 0.1, so small rounding errors in m_timeLeft do not shift
    // the end by a tick.
    if (m_timeLeft >= kTimeOutBelow)
        return;
    m_progressBar->setPercentage(0);
    Sprite* timeOut = zem_CreateSprite(kTimeOutImage);
    timeOut->setName("timeOutSp");
    timeOut->setPosition(perVec2(0.5f, 0.5f));
    addChild(timeOut, kTimeOutZ);
    timeOut->runAction(Sequence::create(DelayTime::create(kTimeOutStay), RemoveSelf::create()));
    m_isRunning = false;
    if (m_timeLabel != nullptr)
        m_timeLabel->setString(getDisplayStr(false));
    timeOver();
    unschedule(schedule_selector(jieti::updateTime));
}

// Cuts the time into whole minutes, whole seconds and the rest: 75.5 s gives 1, 15 and 50, shown
// as "01:15:50".
std::string jieti::getDisplayStr(bool jitter) const
{
    const float t = m_timeLeft;
    const int minutes = static_cast<int>(t / 60);
    const int seconds = static_cast<int>(t) % 60;
    int hundredths = static_cast<int>((t - 60.0f * static_cast<float>(minutes) - static_cast<float>(seconds)) * 100);
    if (jitter)
        hundredths += Random::randomInt(-1, 1);
    // Jitter may take 0 to -1 or 99 to 100: the hundredths wrap round, never showing a sign.
    hundredths = (hundredths % 100 + 100) % 100;
    char text[40];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", minutes, seconds, hundredths);
    return text;
}

// Here the stair grows by jumps, not by slides. The new step is added before the old one goes, so
// two steps are enough on entry: 2 + 1 - 1 still leaves a target at index 1.
void jieti::jiance()
{
    if (m_steps.size() < 2)
        return;
    if (m_ballColumn != m_nextColumn) {
        // The ball is not moved to the aimed spot.
        m_isRunning = false;
        unschedule(schedule_selector(jieti::updateTime));
        timeOver();
        return;
    }
    m_score += 1;
    showScore();
    addStep(nextStepPosition(m_steps.back()->getPosition()));
    leaveFirstStep();
}

// Shifts the stair one row at a stroke, without actions. Pictures are cleared after the shift, so
// one that crosses the edge goes in the same call.
void jieti::moveTizi()
{
    const Vec2 down(0, -kStepGap);
    for (size_t i = 0; i < m_steps.size(); ++i)
        m_steps.at(i)->setPosition(m_steps.at(i)->getPosition() + down);
    for (size_t i = 0; i < m_stepImages.size(); ++i)
        m_stepImages.at(i)->setPosition(m_stepImages.at(i)->getPosition() + down);
    removePicturesBelowBoard();
}

bool jieti::onTouchBegan(Touch*, Event*)
{
    return true;
}

void jieti::onTouchMoved(Touch*, Event*) {}

void jieti::onTouchEnded(Touch*, Event*) {}
