/*
 * Runs one tile challenge from the built screen to its result. create sets the mode and has
 * initView build everything; after that the field drives the scene through its start, progress and
 * game-over callbacks. The start tile sets off a clock under kClockKey, which counts up in the
 * race and down in the relay and the timed run; hidden and frozen runs only count tiles. A
 * finished race leaves straight from onGameProgress, while a miss or a time-up goes through
 * onGameOver. The mode has to be set before initView, because it picks the speed, the bar and the
 * field's own behaviour.
 */
#include "arcade/ClassicGameScene.h"

#include <cmath>
#include <cstdio>

#include "app/GameConfig.h"
#include "arcade/ArcadeResults.h"
#include "arcade/ArcadeSceneSteps.h"
#include "data/GameData.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/GameBackdrop.h"
#include "gui/zemSprites.h"
#include "gui/zemUIProgressBar.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {
const char* const kTag = "ClassicGameScene";
const char* const kClockKey = "classic_clock";
const char* const kNumberImage = "num_blue.png";
constexpr int kGlyphWidth = 17;
constexpr int kGlyphHeight = 25;
constexpr char kFirstGlyph = '-';

// The glyph image starts at '-', so a character's place in it is its code minus 45: '.' is 1 and
// '0' is 3. Text for this label may therefore hold only '-' and the characters that follow it. The
// result can be null, and callers check for that.
Label* numberLabel(const std::string& text)
{
    Label* label = Label::createWithCharMap(text, kNumberImage, kGlyphWidth, kGlyphHeight, kFirstGlyph);
    if (label != nullptr)
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return label;
}
} // namespace

// Ordered from the lowest quarter of the bar to the highest, red up to green; barColorFor relies
// on this order.
const Color3B ClassicGameScene::kBarColors[4] = {
    Color3B(250, 31, 2), Color3B(240, 180, 10), Color3B(250, 248, 10), Color3B(24, 236, 60)};

// Returns null if init fails. Until autorelease is called the scene belongs to this method, which
// is why the failure path deletes it by hand.
ClassicGameScene* ClassicGameScene::create(eGameMode mode)
{
    auto* scene = new ClassicGameScene();
    scene->setGameMode(mode);
    if (!scene->init()) {
        log::error(kTag, "the scene of challenge kind %d could not be initialised", static_cast<int>(mode));
        delete scene;
        return nullptr;
    }
    scene->initView();
    scene->autorelease();
    return scene;
}

void ClassicGameScene::onEnter()
{
    CSceneEx::onEnter();
}

void ClassicGameScene::onExit()
{
    CSceneEx::onExit();
}

Color3B ClassicGameScene::barColorFor(float percentage)
{
    // The fraction is cut before the division, so 74.9 gives 74 / 25 = 2 and 75 gives 3. A full
    // bar gives 100 / 25 = 4, one past the table, hence the clamp to 3.
    int index = static_cast<int>(percentage) / 25;
    index = std::min(3, std::max(0, index));
    return kBarColors[index];
}

void ClassicGameScene::initView()
{
    if (m_viewBuilt)
        return;
    m_viewBuilt = true;
    const Size win = SceneManager::getInstance()->getVisibleSize();
    // The background and its particles.
    addGameBackground(this);
    addGameBgParticles(this);
    m_field = ClassicBlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // The scene still comes out of create in this case, with only its background and particles.
    // m_field, m_scoreLabel and m_progressBar stay null, which is why the later steps test them.
    if (m_field == nullptr) {
        log::error(kTag, "the tile field could not be made; the run cannot start");
        return;
    }
    m_field->setGameOverCallback([this](Ref* sender) { onGameOver(sender); });
    m_field->setGameStartCallback([this](Ref* sender) { onGameStart(sender); });
    m_field->setGameProgressCallback([this](Ref* sender) { onGameProgress(sender); });
    // This must come before the switch below, which rewrites the scene's mode for a frozen run;
    // the field would otherwise lose GM_Frozen.
    m_field->setGameMode(m_gameMode);
    // The mode's starting speed, before the field enters.
    const float speed = m_gameMode == GM_Hidden ? kHiddenSpeed : m_gameMode == GM_Frozen ? kFrozenSpeed : kTappedSpeed;
    // The speed counts tile heights per second: at 8 the field needs about an eighth of a second
    // to move down by one tapped tile. GameData holds the value outside the scene and the field
    // raises it during hidden and frozen runs, so each new run has to set it again.
    GameData::getInstance()->setArcadeTilesSpeed(speed);
    addChild(m_field, 0);
    // The score board.
    m_scoreBoard = zem_CreateSprite("numberbg.png");
    m_scoreBoard->setScale(kBoardScale);
    m_scoreBoard->setPosition(Vec2(win.width * 0.5f, win.height * 0.93f));
    addChild(m_scoreBoard, 10);
    m_scoreLabel = numberLabel("0");
    if (m_scoreLabel != nullptr) {
        zem_ToNodeCenter(m_scoreLabel, m_scoreBoard);
        m_scoreBoard->addChild(m_scoreLabel, 20);
    }
    // Each mode's bars and tips.
    switch (m_gameMode) {
    case GM_JingDian:
        addBar(0, 0);
        break;
    case GM_Timed:
        addBar(0, 0);
        updateBar(100);
        showText("%.1f-", m_timedTime);
        break;
    case GM_Relay: {
        addBar(3, 100);
        Sprite* tip = zem_CreateSprite("ts_bg_1.png");
        tip->setScale(kBoardScale);
        tip->setPosition(Vec2(win.width * 0.5f, win.height * 0.75f));
        tip->setName("tipBg");
        addChild(tip, kOverlayZOrder);
        Sprite* text = zem_CreateSprite("bk_t_1112.png");
        text->setPosition(Vec2(tip->getContentSize().width / 2, tip->getContentSize().height / 2));
        tip->addChild(text);
        tip->runAction(Sequence::create(DelayTime::create(kTipStay), RemoveSelf::create()));
        break;
    }
    default:
        // The frozen challenge counts its tiles like the hidden one; the field keeps its own
        // mode, so the hidden fading asked for later does not touch frozen rows.
        m_gameMode = GM_Hidden;
        break;
    }
}

void ClassicGameScene::addBar(int colorIndex, float percentage)
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    m_progressBar = zemUIProgressBar::create("ProgressBar.png", "ProgressBar2.png");
    if (m_progressBar == nullptr)
        return;
    m_progressBar->setPercentage(percentage);
    m_progressBar->setProgressColor(kBarColors[colorIndex]);
    // The bar is stretched to the screen's width: a 320 pixel bar on a 640 pixel screen gets a
    // scale of 2. A missing inner bar counts as zero size, and the width test then avoids a
    // division by zero.
    const Size bar = m_progressBar->getBar() != nullptr ? m_progressBar->getBar()->getContentSize() : Size::ZERO;
    if (bar.width > 0)
        m_progressBar->setScaleX(win.width / bar.width);
    m_progressBar->setPosition(Vec2(win.width * 0.5f, win.height - bar.height / 2));
    addChild(m_progressBar, m_gameMode == GM_Relay ? 10 : 0);
}

// The format must take exactly one floating-point value. Text beyond 31 characters is cut off.
void ClassicGameScene::showText(const char* format, float value)
{
    if (m_scoreLabel == nullptr)
        return;
    char text[32];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    m_scoreLabel->setString(text);
}

void ClassicGameScene::updateBar(float percentage)
{
    if (m_progressBar != nullptr)
        m_progressBar->setPercentage(percentage);
}

void ClassicGameScene::onGameStart(Ref* /*sender*/)
{
    switch (m_gameMode) {
    case GM_JingDian:
        m_raceTime = 0;
        if (m_scoreLabel != nullptr)
            m_scoreLabel->setString("0");
        schedule([this](float dt) { onClassicGameTimeUpdate(dt); }, kClockKey);
        break;
    case GM_Relay:
        removeChildByName("tipBg");
        updateBar(100);
        showText("%.1f-", m_relayTime);
        schedule([this](float dt) { onClassicGameTimeUpdate(dt); }, kClockKey);
        break;
    case GM_Timed:
        if (m_scoreLabel != nullptr)
            m_scoreLabel->setString("0");
        schedule([this](float dt) { onClassicGameTimeUpdate(dt); }, kClockKey);
        break;
    default:
        break;
    }
}

void ClassicGameScene::onGameProgress(Ref* /*sender*/)
{
    const int played = m_field != nullptr ? m_field->getCurPlayedBlockCount() : 0;
    switch (m_gameMode) {
    case GM_JingDian:
        // The start tile is not counted, so 25 played tiles give 50 percent and the fiftieth fills
        // the bar.
        updateBar(played * 100.0f / kRaceTiles);
        // The count grows by one before each progress call, so it meets this number exactly once.
        if (played == kRaceTiles) {
            m_field->stopGame();
            unschedule(kClockKey);
            ArcadeResults::Result result;
            result.hasTime = true;
            result.timeCost = m_raceTime;
            // The results are made before this scene is popped, and no member is used after the
            // pop, as the scene may not outlive it. If they could not be made, the player just
            // returns to the scene below.
            Scene* results = ArcadeResults::create(result);
            SceneManager* manager = SceneManager::getInstance();
            manager->popScene();
            if (results != nullptr)
                manager->pushScene(results);
        }
        break;
    case GM_Hidden: {
        char text[16];
        std::snprintf(text, sizeof text, "%d", played);
        if (m_scoreLabel != nullptr)
            m_scoreLabel->setString(text);
        // Equality starts the fading once. Rows made later fade by themselves, since the field
        // remembers that hiding has begun.
        if (played == kHiddenFromTile)
            m_field->setIsHiddenStarted(true);
        break;
    }
    case GM_Relay: {
        // The fiftieth tile since the last bonus adds ten seconds to what is left, so 3.2 becomes
        // 13.2, and the count starts over.
        m_relayTiles += 1;
        if (m_relayTiles < kRelayBonusTiles)
            break;
        // Enough tiles in the relay earn more time,
        m_relayTime += kRelayBonusTime;
        showText("%.1f-", m_relayTime);
        m_relayTiles = 0;
        // shown as a bonus in the middle of the screen
        const Size win = SceneManager::getInstance()->getVisibleSize();
        if (Label* bonus = numberLabel("10-")) {
            bonus->setPosition(Vec2(win.width / 2, win.height / 2));
            bonus->setScale(kBoardScale);
            addChild(bonus, kOverlayZOrder);
            // that flies to the score board.
            const Vec2 board = m_scoreBoard != nullptr ? m_scoreBoard->getPosition() : bonus->getPosition();
            bonus->runAction(Spawn::create(Sequence::create(MoveTo::create(kBonusMove, board), RemoveSelf::create()),
                                           ScaleTo::create(kBonusScaleTime, kBonusScale)));
        }
        break;
    }
    default:
        break;
    }
}

void ClassicGameScene::onClassicGameTimeUpdate(float dt)
{
    // A miss ends the run, and its results follow a second later: the clock stops at the miss,
    // so that no time-up can end the same run a second time.
    if (m_field != nullptr && m_field->getIsGameOver()) {
        unschedule(kClockKey);
        return;
    }
    switch (m_gameMode) {
    case GM_JingDian: {
        m_raceTime += dt;
        // The label is set only when the whole hundredth changes. m_shownHundredths starts at -1,
        // so the first tick is shown even at 0.
        const int hundredths = static_cast<int>(m_raceTime * 100);
        if (hundredths != m_shownHundredths) {
            m_shownHundredths = hundredths;
            showText("%.2f", m_raceTime);
        }
        break;
    }
    case GM_Timed:
        // Stopping at zero keeps a long frame from showing a negative time: 0.01 left minus 0.016
        // gives 0, which also meets the time-up test below.
        m_timedTime = std::max(0.0f, m_timedTime - dt);
        if (m_progressBar != nullptr) {
            // With 15 of 30 seconds left this gives 50, which barColorFor turns into the third
            // colour.
            const float percentage = m_timedTime * 100 / kTimedStartTime;
            m_progressBar->setPercentage(percentage);
            m_progressBar->setProgressColor(barColorFor(percentage));
        }
        showText("%.1f-", m_timedTime);
        if (m_timedTime <= 0)
            onTimeUp();
        break;
    case GM_Relay:
        m_relayTime = std::max(0.0f, m_relayTime - dt);
        if (m_progressBar != nullptr) {
            // Above ten seconds the bar stays full and green; the label shows the real time.
            const float percentage = std::min(100.0f, m_relayTime * 100 / kRelayStartTime);
            m_progressBar->setPercentage(percentage);
            m_progressBar->setProgressColor(barColorFor(percentage));
        }
        showText("%.1f-", m_relayTime);
        if (m_relayTime <= 0)
            onTimeUp();
        break;
    default:
        break;
    }
}

void ClassicGameScene::onTimeUp()
{
    // The time-out sign.
    const Size win = SceneManager::getInstance()->getVisibleSize();
    Sprite* timeOut = zem_CreateSprite("bk_t_1121.png");
    timeOut->setScale(kBoardScale);
    timeOut->setPosition(Vec2(win.width / 2, win.height / 2));
    timeOut->setName("timeOutSp");
    addChild(timeOut, kOverlayZOrder);
    timeOut->runAction(Sequence::create(DelayTime::create(kTipStay), RemoveSelf::create()));
    // The field and the clock stop.
    if (m_field != nullptr)
        m_field->stopGame();
    // The time left stays at zero, so another tick would call onTimeUp again and add a second sign
    // and a second game-over step.
    unschedule(kClockKey);
    // The game-over step follows after a pause.
    scheduleOnce(schedule_selector(ClassicGameScene::onDelayGameOver), kTimeUpDelay);
}

// Gives the scheduler the float signature it needs and joins the path that a miss takes.
void ClassicGameScene::onDelayGameOver(float /*dt*/)
{
    onGameOver(m_field);
}

void ClassicGameScene::onGameOver(Ref* /*sender*/)
{
    leaveForArcadeResults(
        this,
        [this] {
            ArcadeResults::Result result;
            // A race that gets here was not finished, because a finished one leaves from
            // onGameProgress; the other modes have no goal to fail and just report their tile
            // count.
            result.isFail = m_gameMode == GM_JingDian;
            result.hasScore = true;
            result.score = m_field != nullptr ? m_field->getCurPlayedBlockCount() : 0;
            return result;
        },
        [this] { unschedule(kClockKey); });
}
