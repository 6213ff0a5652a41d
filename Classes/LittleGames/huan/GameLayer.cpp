/*
 * Builds the ring runner's scene and carries a run from its start to the results. initData clears
 * the run's counters and loads the sprite sheets before initView creates the layers. When gameOver
 * is called, a one-shot timer leads to onDelayGameOver, which plays the error sound and passes on
 * the ring count kept in the shared game data.
 */
#include "LittleGames/huan/GameLayer.h"

#include "LittleGames/CMusicManager.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Tools.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/TipLayer.h"
#include "LittleGames/huan/TouchLayer.h"
#include "app/GameConfig.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "myad/CPlatformDelegate.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

namespace {
const char* const kSheets[] = {"huan/items.plist", "huan/roles.plist", "huan/circles.plist"};
}

GameLayer* GameLayer::create()
{
    return engine::createAutoreleased<GameLayer>();
}

GameLayer::GameLayer() = default;
GameLayer::~GameLayer() = default;

bool GameLayer::init()
{
    if (!CSceneEx::init())
        return false;
    initData();
    initView();
    return true;
}

void GameLayer::initData()
{
    // Only one of the tip and item layers is created later, so callers of their getters must
    // expect null from the other.
    m_circleLayer = nullptr;
    m_tipLayer = nullptr;
    m_itemLayer = nullptr;
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    data->setCurStarNum(0);
    data->setCurPassCirclr(0);
    // A missing sheet is logged by the cache; the game goes on without its frames.
    for (const char* sheet : kSheets)
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

void GameLayer::initView()
{
    m_circleLayer = CircleLayer::create();
    addChild(m_circleLayer, kCircleLayerZ);

    // No member keeps the touch layer; the scene's child list alone holds it.
    addChild(TouchLayer::create(), kTouchLayerZ);

    // The flag is read once, here: changing it later does not swap the tutorial for the score bar.
    if (LittleGames_GameData::getInstance()->getisInHelpLayer()) {
        m_tipLayer = TipLayer::create();
        addChild(m_tipLayer, kOverlayZ);
    } else {
        m_itemLayer = ItemLayer::create();
        addChild(m_itemLayer, kOverlayZ);
    }

    const engine::Vec2 window = perVec2(1.0f, 1.0f);
    // Dividing by 0.7 makes the backdrop larger than the window: a width of 700 gives 1000, so 150
    // spill over on either side.
    auto* background = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), window.x / kBackgroundFactor,
                                                  window.y / kBackgroundFactor);
    // A layer ignores its anchor when placed unless told otherwise; without this its lower left
    // corner would sit at the window's middle.
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->setPosition(perVec2(0.5f, 0.5f));
    addChild(background, kBackgroundZ);
}

void GameLayer::onEnter()
{
    CSceneEx::onEnter();
    LittleGames_GameData::getInstance()->addPlayTimesOnce(kGameKind);
}

void GameLayer::onExit()
{
    CSceneEx::onExit();
}

CircleLayer* GameLayer::getCircleLayer() { return m_circleLayer; }
void GameLayer::setCircleLayer(CircleLayer* layer) { m_circleLayer = layer; }
TipLayer* GameLayer::getTipLayer() { return m_tipLayer; }
void GameLayer::setTipLayer(TipLayer* layer) { m_tipLayer = layer; }
ItemLayer* GameLayer::getItemLayer() { return m_itemLayer; }
void GameLayer::setItemLayer(ItemLayer* layer) { m_itemLayer = layer; }

void GameLayer::gameOver()
{
    scheduleOnce(schedule_selector(GameLayer::onDelayGameOver), kGameOverDelay);
}

void GameLayer::onDelayGameOver(float)
{
    CSingleton<CMusicManager>::getInstance()->doPlayError("");
    // The count is read when the delay ends, so a ring added during the wait is still included.
    ChallengeHandOff::toResults(LittleGames_GameData::getInstance()->getCurPassCirclr());
}

void GameLayer::pauseGame()
{
    operateAllSchedulerAndActions(m_circleLayer, OPERATE_PAUSE);
}

void GameLayer::resumeGame()
{
    operateAllSchedulerAndActions(m_circleLayer, OPERATE_RESUME);
}

void GameLayer::loadAd(float)
{
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}

void GameLayer::updateMaxStar()
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    data->setMaxStarNum(data->getCurStarNum());
}

void GameLayer::updateMaxCircle()
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // An equal count leaves the record alone: 12 is replaced by 13, not by another 12.
    if (data->getCurPassCirclr() > data->getMaxPassCircle())
        data->setMaxPassCircle(data->getCurPassCirclr());
}

void GameLayer::updateMaxStarAndCircle()
{
    updateMaxStar();
    updateMaxCircle();
}
