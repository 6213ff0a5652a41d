/*
 * Builds the candle challenge's screen once and turns the tile field's callbacks into lives, score
 * and darkness. The number of lives left is the state that ties it together: it sets the bar, and
 * the bar's percentage sets the opacity of the dark overlay. Reported misses and dropped rows both
 * lower that number, but only a drop with none left hands the field its closing animation. The
 * field keeps the count of tiles played, which is read for the label and again for the results.
 */
#include "arcade/CandleModeScene.h"

#include <algorithm>
#include <string>

#include "app/GameConfig.h"
#include "arcade/ArcadeResults.h"
#include "arcade/ArcadeSceneSteps.h"
#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/GameBackdrop.h"
#include "gui/zemSprites.h"
#include "gui/zemUIProgressBar.h"
#include "gui/zemUtils.h"
#include "language/MultiLanguageManager.h"

using namespace engine;

namespace {
const char* const kTag = "CandleModeScene";
}

const Color3B CandleModeScene::kTipColor(56, 145, 231);

CandleModeScene* CandleModeScene::create()
{
    // Until `autorelease` the new scene belongs to this function, so a failed `init` has to delete
    // it here.
    auto* scene = new CandleModeScene();
    if (!scene->init()) {
        log::error(kTag, "the candle scene could not be initialised");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void CandleModeScene::onEnter()
{
    CSceneEx::onEnter();
    initView();
}

void CandleModeScene::onExit()
{
    CSceneEx::onExit();
}

void CandleModeScene::initView()
{
    // Entering again keeps the same field, lives and score, and adds no second set of children.
    if (m_viewBuilt)
        return;
    m_viewBuilt = true;
    const Size win = SceneManager::getInstance()->getVisibleSize();
    // The background and its particles.
    addGameBackground(this);
    addGameBgParticles(this);
    // The field and its callbacks.
    m_field = CandleModeBlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height));
    // The callbacks are in place before the field is added, because entering the stage already
    // makes it build its rows.
    if (m_field != nullptr) {
        m_field->setGameMissingCallback([this](Ref* row, int column) { onGameMissing(row, column); });
        m_field->setGameStartCallback([this](Ref* sender) { onGameStart(sender); });
        m_field->setGameProgressCallback([this](Ref* sender) { onGameProgress(sender); });
        m_field->setOnTileDropCallback([this](Ref* row, int column) { onTimeDrop(row, column); });
        m_field->setGameOverCallback([this](Ref* sender) { onGameOver(sender); });
    } else {
        log::error(kTag, "the tile field could not be made; the run cannot start");
    }
    // Before the field enters, so its rows are made at this speed.
    GameData::getInstance()->setArcadeTilesSpeed(kSpeed);
    if (m_field != nullptr)
        addChild(m_field, 0);
    // The candle: its flame,
    Sprite* flame = zem_CreateSprite("candle/candlefire2.png");
    flame->setPosition(Vec2(kFlameX, win.height * 0.92f));
    flame->setScale(kCandleScale);
    addChild(flame, 3);
    // its holder,
    Sprite* holder = zem_CreateSprite("candle/numBgCandle.png");
    holder->setPosition(Vec2(kHolderX, flame->getPositionY()));
    holder->setScale(kCandleScale);
    addChild(holder, 0);
    // and the bar of the misses left, which the dark overlay follows.
    m_candleBar = zemUIProgressBar::create("candle/numBgCandle2.png", nullptr);
    if (m_candleBar != nullptr) {
        // The bar lies exactly over the holder at the same scale, so the two have to move
        // together.
        m_candleBar->setPosition(holder->getPosition());
        m_candleBar->setScale(kCandleScale);
        addChild(m_candleBar, 0);
    }
    // The score.
    m_scoreLabel = addArcadeScoreLabel(this, 0.87f);
    // The dark overlay, which grows as the candle burns down.
    m_darkOverlay = addDarkSheet(this, 100);
    updateCandleProgress();
    // The tip panel.
    m_tipPanel = Scale9Sprite::createWithSpriteFrameName("item_bg.png", Rect(20, 60, 133, 93));
    if (m_tipPanel != nullptr) {
        m_tipPanel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_tipPanel->setContentSize(Size(458, 236));
        m_tipPanel->setPosition(Vec2(win.width / 2, win.height / 2));
        addChild(m_tipPanel, 100);
        // The text wraps at 400 inside the 458 wide panel, which leaves 29 on each side.
        Label* tip = Label::createWithTTF(getLocalString("tips_candle_mode"),
                                          MultiLanguageManager::getInstance()->getLanguageFont(), kTipFontSize,
                                          Size(400, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
        if (tip != nullptr) {
            tip->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            tip->setPosition(perVec(0.5f, 0.576f, m_tipPanel));
            tip->setColor(kTipColor);
            m_tipPanel->addChild(tip);
        }
    }
}

// Call this after each change of the lives. With 30 left the bar is at 100 and the overlay at
// opacity 0; with 15 they are at 50 and 127; with none, at 0 and 255. Without a bar the overlay is
// left as it is.
void CandleModeScene::updateCandleProgress()
{
    if (m_candleBar == nullptr)
        return;
    m_candleBar->setPercentage(m_leftMissTimes * 100.0f / kLives);
    if (m_darkOverlay != nullptr)
        m_darkOverlay->setOpacity(static_cast<uint8_t>(255 - 2.55f * m_candleBar->getPercentage()));
}

void CandleModeScene::onGameStart(Ref* /*sender*/)
{
    if (m_tipPanel != nullptr)
        m_tipPanel->setVisible(false);
}

void CandleModeScene::onGameProgress(Ref* /*sender*/)
{
    if (m_scoreLabel == nullptr || m_field == nullptr)
        return;
    m_scoreLabel->setString(std::to_string(m_field->getCurPlayedBlockCount()));
    // Both steps scale to fixed values, so pulses that overlap on quick taps still end at 1.
    m_scoreLabel->runAction(
        Sequence::create(ScaleTo::create(kPulseDuration, kPulseScale), ScaleTo::create(kPulseDuration, 1)));
}

void CandleModeScene::onGameMissing(Ref* /*sender*/, int /*column*/)
{
    // At zero a miss costs nothing and does not end the run. Stopping here also keeps the
    // percentage from going negative, which would push the opacity past 255.
    if (m_leftMissTimes <= 0)
        return;
    m_leftMissTimes -= 1;
    updateCandleProgress();
}

// The field has already taken the row out of its list and holds a reference during this call, so
// the row may be removed from its parent here. With 30 lives and no other misses, the 31st drop
// ends the run.
void CandleModeScene::onTimeDrop(Ref* sender, int column)
{
    auto* row = dynamic_cast<BlockRow*>(sender);
    if (m_leftMissTimes > 0) {
        // A life goes,
        m_leftMissTimes -= 1;
        SongManager::getInstance()->playEffect(CandleModeBlocksLayer::kDropEffect);
        // a mark shows where the tile dropped,
        const Size win = SceneManager::getInstance()->getVisibleSize();
        Sprite* mark = zem_CreateSprite("candle/dropped.png");
        // The mark is centred on the column: column 2 gives 2.5 unit widths.
        mark->setPosition(Vec2(GameData::getInstance()->getBlockUnitWidth() * (column + 0.5f), win.height * 0.13f));
        addChild(mark);
        mark->runAction(Sequence::create(DelayTime::create(kMarkDelay), ScaleTo::create(kMarkShrink, kMarkScale),
                                         RemoveSelf::create()));
        // and the dropped row goes as the candle burns down.
        if (row != nullptr)
            row->removeFromParent();
        updateCandleProgress();
        return;
    }
    SongManager::getInstance()->playErrorEffect();
    // The row stays on the field this time, since the closing animation slides it back up and
    // blinks it. It is passed along because the field's list no longer contains it.
    if (m_field != nullptr)
        m_field->gameOverWithAni(row);
    // With no lives left the overlay is fully opaque and would hide the blinking row; it fades in
    // 0.1 s, before the blink begins at 0.3 s.
    if (m_darkOverlay != nullptr)
        m_darkOverlay->runAction(FadeOut::create(kOverlayFadeOut));
}

// The score leaves out the start tile, and is 0 when no field could be made.
void CandleModeScene::onGameOver(Ref* /*sender*/)
{
    leaveForArcadeResults(this, [this] {
        ArcadeResults::Result result;
        result.hasScore = true;
        result.score = m_field != nullptr ? m_field->getCurPlayedBlockCount() : 0;
        return result;
    });
}
