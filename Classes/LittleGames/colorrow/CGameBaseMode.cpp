/*
 * Builds the fixed parts of the scene once in init and a new set of rows on every entry to the
 * stage, so coming back to the scene starts a new game. The row view then drives play through
 * callbacks: a touched block reaches onBlockTouch, and a cycled row reaches onCycleBlock, which
 * decides whether the game is lost. Losing sets m_isGameOver, cuts the touch callbacks, stops the
 * view and leaves doGoOoverScene to a timer. init must have run before onGameStart, which uses the
 * container, hint and digits without a check.
 */
#include "LittleGames/colorrow/CGameBaseMode.h"

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/colorrow/CColorMoveView.h"
#include "LittleGames/colorrow/CColorRow.h"
#include "data/SongManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"
#include "gui/zemUiGlobalData.h"
#include "gui/zemUtils.h"

using namespace engine;

namespace {
const Color3B kGreen(0, 255, 0);
const Color3B kRed(255, 0, 0);
constexpr float kPanelHeight = 200.0f;
constexpr uint8_t kPanelOpacity = 155;
constexpr int kPlateZ = 10;
constexpr int kDigitsZ = 20;
constexpr float kHintBob = 5.0f;

Size windowSize()
{
    return SceneManager::getInstance()->getVisibleSize();
}

Label* labelIn(const Color3B& colour, float size)
{
    zemUiGlobalData::getInstance()->setFontColor(colour);
    zemUiGlobalData::getInstance()->setFontSize(size);
    return zem_CreateLabel("");
}
} // namespace

CGameBaseMode* CGameBaseMode::create()
{
    auto* scene = new CGameBaseMode();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CGameBaseMode::init()
{
    if (!Scene::init())
        return false;
    const Size win = windowSize();
    LittleGames_GameData::getInstance()->setColorSuijiTo(true);

    m_background = zem_CreateSprite("whiteBlock.png");
    m_background->setScale(kBackdropScale);
    m_background->setPosition(win.width / 2, win.height / 2);
    addChild(m_background);
    m_container = Node::create();
    addChild(m_container);

    m_messageLabel = labelIn(kGreen, 40);
    if (m_messageLabel != nullptr) {
        m_messageLabel->setPosition(240, 600);
        m_messageLabel->setVisible(false);
        addChild(m_messageLabel);
    }

    m_startHint = zem_CreateSprite(isChinese() ? "begin.png" : "begin_en.png");
    // The two moves cancel out, so a cycle of 0.5 + 0.1 + 0.5 + 0.1 = 1.2 seconds ends where it
    // began and the hint does not drift.
    m_startHint->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0.5f, Vec2(0, -kHintBob)), DelayTime::create(0.1f), MoveBy::create(0.5f, Vec2(0, kHintBob)),
        DelayTime::create(0.1f))));
    addChild(m_startHint);

    m_scorePlate = zem_CreateSprite("numberbg.png");
    const float plateHeight = m_scorePlate->getContentSize().height;
    m_scorePlate->setPosition(win.width / 2, win.height - plateHeight);
    addChild(m_scorePlate, kPlateZ);
    m_scoreDigits = zemUILabel::create("num_blue.png", 17, 25, 45);
    m_scoreDigits->setString("0");
    m_scoreDigits->setPosition(m_scorePlate->getPosition());
    addChild(m_scoreDigits, kDigitsZ);

    m_resultPanel = LayerColor::create(Color4B(0, 0, 0, 255), win.width, kPanelHeight);
    m_resultPanel->setOpacity(kPanelOpacity);
    m_resultPanel->setVisible(false);
    // Puts the panel's top edge on the plate's lower edge. With a window 960 high and a plate 100
    // high, the plate's centre is at 860 and the panel starts at 860 - 50 - 200 = 610, reaching up
    // to 810.
    m_resultPanel->setPosition(0, m_scorePlate->getPositionY() - plateHeight / 2 - kPanelHeight);
    addChild(m_resultPanel);
    // Each label takes the toolkit's defaults as they are set; the last ones stay for later labels.
    m_resultTitleLabel = labelIn(kRed, 38);
    m_resultScoreLabel = labelIn(kGreen, 29);
    const float ys[] = {150, 75};
    Label* labels[] = {m_resultTitleLabel, m_resultScoreLabel};
    for (int i = 0; i < 2; ++i) {
        if (labels[i] == nullptr)
            continue;
        labels[i]->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        labels[i]->setDimensions(440, 0);
        labels[i]->setAlignment(TextHAlignment::CENTER);
        labels[i]->setPosition(240, ys[i]);
        m_resultPanel->addChild(labels[i]);
    }
    return true;
}

void CGameBaseMode::onEnter()
{
    CSceneEx::onEnter();
    onGameStart();
}

void CGameBaseMode::onGameStart()
{
    const Size win = windowSize();
    LittleGames_GameData::getInstance()->setColorSuijiTo(true);
    // Drops the rows of the previous game. m_moveView keeps its old value until the new view is
    // assigned below, so nothing in between may use it.
    m_container->removeAllChildren();
    m_isGameOver = false;
    m_curRowIndex = 0;

    m_moveView = CColorMoveView::create(static_cast<int>(win.width), static_cast<int>(win.height), m_columns, m_rows);
    m_moveView->setSpeed(static_cast<float>(m_speed));
    const RefVector<CColorRow*>& rows = m_moveView->getAllRows();
    for (size_t i = 0; i < rows.size(); ++i)
        rows.at(i)->setBlockTouchCall(CallFuncN::create([this](Node* row) { onBlockTouch(row); }));
    // The target must be drawn before its position is read, since the start hint is placed by that
    // column.
    rows.at(1)->randTarget(false);
    const int p = rows.at(1)->getTargetPos();
    // Index -1 exempts this row from the check in onCycleBlock: it may leave the screen untouched
    // without ending the game.
    rows.at(0)->setRowIndex(-1);
    m_moveView->setOnCycleFinishedCall(CallFunc::create([this] { onCycleBlockFinished(); }));
    m_moveView->setOnCycleCall(CallFunc::create([this] { onCycleBlock(); }));
    m_container->addChild(m_moveView);

    // Centres the hint on a column 120 wide: target position 2 gives 2 x 120 + 60 = 300. The
    // height is the middle of the second quarter from the bottom, 360 in a window 960 high.
    m_startHint->setPosition(static_cast<float>(p) * 120.0f + 60.0f, win.height / 4.0f * 1.5f);
    m_startHint->setVisible(true);
    if (m_resultScoreLabel != nullptr)
        m_resultScoreLabel->setString("0");
    m_scoreDigits->setString("0");
}

void CGameBaseMode::onCycleBlock()
{
    CColorRow* row = m_moveView != nullptr ? m_moveView->getCycleTarget() : nullptr;
    // A touched row or the exempt one passes without effect; past this point the row counts as
    // missed.
    if (row == nullptr || row->getIsTouched() || row->getRowIndex() == -1)
        return;
    m_moveView->setisStopMove(true);
    row->spalshTarget(kSplashDuration, kSplashTimes);
    // The missed row still flashes when the game has already ended, but the end itself must not be
    // started twice.
    if (m_isGameOver)
        return;
    _doGameOver();
    m_moveView->doBack();
}

void CGameBaseMode::_doGameOver()
{
    _doGameOver("");
}

void CGameBaseMode::_doGameOver(const std::string& effect)
{
    m_isGameOver = true;
    const RefVector<CColorRow*>& rows = m_moveView->getAllRows();
    // Without its callback a row can no longer report a touch to onBlockTouch during the delay
    // before doGoOoverScene.
    for (size_t i = 0; i < rows.size(); ++i)
        rows.at(i)->setBlockTouchCall(nullptr);
    m_moveView->stopGame();
    // The frame passes no effect; a file name of nothing would only log a failed load.
    if (!effect.empty())
        SongManager::getInstance()->playEffect(effect.c_str());
    scheduleOnce(schedule_selector(CGameBaseMode::doGoOoverScene), kOverDelay);
}

void CGameBaseMode::onBlockTouch(Node*) {}

void CGameBaseMode::onCycleBlockFinished() {}

void CGameBaseMode::doGoOoverScene(float) {}

CColorRow* CGameBaseMode::getCurRow() const
{
    if (m_moveView == nullptr)
        return nullptr;
    // Searches by row index, not by place in the list. At the start m_curRowIndex is 0, so the row
    // marked -1 is passed over.
    const RefVector<CColorRow*>& rows = m_moveView->getAllRows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows.at(i)->getRowIndex() == m_curRowIndex)
            return rows.at(i);
    return nullptr;
}
