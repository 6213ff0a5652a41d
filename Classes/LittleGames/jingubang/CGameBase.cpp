/*
 * Sets up the scene's fixed nodes once in the constructor and leaves the game itself to onRestart,
 * which runs when the entering transition has finished. The game's nodes go into m_container, so
 * emptying it clears the game and keeps background and score plate. In the colour-row version the
 * move view calls back into onCycleBlock, and a lost row leads through _doGameOver to a delayed
 * onFaild.
 */
#include "LittleGames/jingubang/CGameBase.h"

#include "LittleGames/colorrow/CColorMoveView.h"
#include "LittleGames/colorrow/CColorRow.h"
#include "data/SongManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUiGlobalData.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {
const char* const kScorePlate = "numberbg.png";
const char* const kScoreDigits = "fonts/num1.png";
// The digit map starts at character 34, so '0', character 48, is its glyph number 14.
constexpr int kScoreFirstChar = 34; // the double quote
}

CGameBase::CGameBase()
{
    const Size win = SceneManager::getInstance()->getVisibleSize();
    m_background = Sprite::create();
    m_background->setAnchorPoint(Vec2::ZERO);
    m_background->setPosition(Vec2::ZERO);
    m_background->setVisible(false);
    addChild(m_background);
    m_container = Node::create();
    addChild(m_container);

    zemUiGlobalData::getInstance()->setFontColor(Color3B::WHITE);
    zemUiGlobalData::getInstance()->setFontSize(35);
    zemUiGlobalData::getInstance()->setFontSize(30);

    Sprite* plate = zem_CreateSprite(kScorePlate);
    plate->setScale(kScorePlateScale);
    // The plate's centre lies one scaled plate height below the window's top: 60 points for a
    // plate 40 high.
    plate->setPosition(win.width / 2, win.height - kScorePlateScale * plate->getContentSize().height);
    plate->setColor(Color3B::GRAY);
    addChild(plate, kScoreZ);
    m_scoreLabel = Label::createWithCharMap("0", kScoreDigits, 17, 25, kScoreFirstChar);
    if (m_scoreLabel != nullptr) {
        m_scoreLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        zem_ToNodeCenter(m_scoreLabel, plate);
        plate->addChild(m_scoreLabel);
    }
}

CGameBase::~CGameBase() = default;

void CGameBase::onEnterTransitionDidFinish()
{
    Scene::onEnterTransitionDidFinish();
    // A virtual call, so a subclass builds its own game here; from the constructor it would reach
    // this class's version.
    onRestart();
}

void CGameBase::onExit()
{
    m_container->removeAllChildren();
    // The view was a child of the container and must not be used after the emptying.
    m_moveView = nullptr;
    CSceneEx::onExit();
}

void CGameBase::onkeyBack()
{
    SceneManager::getInstance()->popScene();
}

void CGameBase::onRestart()
{
    m_isOver = false;
    m_score = 0;
    m_container->removeAllChildren();
    const Size win = SceneManager::getInstance()->getVisibleSize();
    m_moveView = CColorMoveView::create(static_cast<int>(win.width), static_cast<int>(win.height), m_columns, m_rows);
    m_moveView->setSpeed(m_speed);
    m_container->addChild(m_moveView);
    // Index 1 is the second row, so m_rows must be at least 2.
    CColorRow* second = m_moveView->getAllRows().at(1);
    second->randTarget(false);
    // The marker's form is this system's own: the start hint of the colour-row modes.
    m_startMarker = zem_CreateSprite(isChinese() ? "begin.png" : "begin_en.png");
    // Half a column plus the target's columns gives the target's centre: with 4 columns in 640
    // points, target 2 lies at 80 + 320 = 400. The 1.5 row heights give the second row's centre.
    m_startMarker->setPosition(win.width / (2.0f * static_cast<float>(m_columns)) +
                                   static_cast<float>(second->getTargetPos()) * win.width / static_cast<float>(m_columns),
                               1.5f * win.height / static_cast<float>(m_rows));
    m_container->addChild(m_startMarker);
    m_moveView->setOnCycleCall(CallFunc::create([this] { onCycleBlock(); }));
    m_moveView->setOnCycleFinishedCall(CallFunc::create([this] { onBlockCycleFinished(); }));
}

void CGameBase::onCycleBlock()
{
    CColorRow* row = m_moveView != nullptr ? m_moveView->getCycleTarget() : nullptr;
    // A row that was touched in time, or has index -1, does not end the game.
    if (row == nullptr || row->getIsTouched() || row->getRowIndex() == -1)
        return;
    m_moveView->setisStopMove(true);
    row->spalshTarget(kSplashDuration, kSplashTimes);
    _doGameOver(false);
    m_moveView->doBack();
}

void CGameBase::_doGameOver(bool won)
{
    if (m_moveView != nullptr) {
        m_moveView->stopGame();
        // Rows lose their touch callback and their input, so no touch counts during the delay
        // before the result.
        for (size_t i = 0; i < m_moveView->getAllRows().size(); ++i) {
            CColorRow* row = m_moveView->getAllRows().at(i);
            row->setBlockTouchCall(nullptr);
            row->setTouchEnable(false);
        }
    }
    m_isOver = true;
    if (won) {
        scheduleOnce(schedule_selector(CGameBase::onGameFinished), kWonDelay);
        return;
    }
    SongManager::getInstance()->playErrorEffect();
    scheduleOnce(schedule_selector(CGameBase::onFaild), kLostDelay);
}

void CGameBase::onBlockTouch() {}

void CGameBase::onBlockCycleFinished() {}
