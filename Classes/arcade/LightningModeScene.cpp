/*
 * Builds the lightning run's screen on first entry, then reacts to what the tile field reports.
 * The field's start callback arms two one-shot timers, one for the rules tip and one for the
 * endless darken-and-flash cycle. Its score callback keeps the last total and refreshes the label,
 * and its game-over callback cancels the timers and hands that total to the results. Field, label,
 * dark sheet and tip are children made once and shared by these handlers.
 */
#include "arcade/LightningModeScene.h"

#include <algorithm>
#include <string>

#include "app/GameConfig.h"
#include "arcade/ArcadeResults.h"
#include "arcade/ArcadeSceneSteps.h"
#include "common/CStrinCfg.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "game/GameBackdrop.h"
#include "gui/zemSprites.h"
#include "language/MultiLanguageManager.h"

using namespace engine;

namespace {
const char* const kTag = "LightningModeScene";
}

LightningModeScene* LightningModeScene::create()
{
    auto* scene = new LightningModeScene();
    if (!scene->init()) {
        log::error(kTag, "the lightning scene could not be initialised");
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void LightningModeScene::onEnter()
{
    CSceneEx::onEnter();
    // The launcher turns the banner on before it pushes this scene, so hiding it on entry is the
    // call that has the last word.
    GameData::getInstance()->setBannterAdsVisible(false);
    initView();
}

void LightningModeScene::onExit()
{
    CSceneEx::onExit();
}

void LightningModeScene::initView()
{
    // onEnter can run more than once for the same scene; the flag keeps a later entry from
    // stacking a second field, label and overlay on the first.
    if (m_viewBuilt)
        return;
    m_viewBuilt = true;
    const Size win = SceneManager::getInstance()->getVisibleSize();
    // The background and its particles.
    addGameBackground(this);
    addGameBgParticles(this);
    // The field and its callbacks.
    m_field = LightningModeBlocksLayer::create(static_cast<int>(win.width), static_cast<int>(win.height));
    if (m_field != nullptr) {
        m_field->setGameMissingCallback([this](Ref* row, int column) { onGameMissing(row, column); });
        m_field->setGameStartCallback([this](Ref* sender) { onGameStart(sender); });
        m_field->setGameOverCallback([this](Ref* sender) { onGameOver(sender); });
        m_field->setGameScoredCallback([this](Ref* sender, int total) { onGameScoring(sender, total); });
    } else {
        log::error(kTag, "the tile field could not be made; the run cannot start");
    }
    // Before the field enters, so its rows and long tiles take these speeds. The unit height
    // is the field's, handed to GameData when it was made.
    GameData* data = GameData::getInstance();
    // Tiles per unit and block speed must agree: with a unit height of 240 the block speed becomes
    // 2.0 * 240 = 480.
    data->setArcadeTilesSpeed(kSpeed);
    data->setBlockMoveSpeed(kSpeed * data->getBlockUnitHeight());
    if (m_field != nullptr)
        addChild(m_field, 0);
    // The score.
    m_scoreLabel = addArcadeScoreLabel(this, 0.93f);
    // The dark overlay of the black-outs.
    m_darkOverlay = addDarkSheet(this, 10);
    m_darkOverlay->setOpacity(0);
    // The tip text.
    m_tipLabel = Label::createWithTTF(getLocalString("lightning_tips"), MultiLanguageManager::getInstance()->getLanguageFont(),
                                      kTipFontSize, Size::ZERO, TextHAlignment::CENTER, TextVAlignment::TOP);
    if (m_tipLabel != nullptr) {
        m_tipLabel->setColor(Color3B::RED);
        m_tipLabel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_tipLabel->setPosition(perVec2(0.5f, 0.75f));
        m_tipLabel->setVisible(false);
        addChild(m_tipLabel, 10);
    }
}

void LightningModeScene::onGameMissing(Ref* /*sender*/, int /*column*/) {}

void LightningModeScene::onGameStart(Ref* /*sender*/)
{
    // The tip shows at 1.5 seconds, stays until 2.5 and has risen and faded by 3.5, so it is gone
    // half a second before the first darkening starts at 4.
    scheduleOnce(schedule_selector(LightningModeScene::showLightning), kLightningDelay);
    scheduleOnce(schedule_selector(LightningModeScene::showTipText), kTipDelay);
}

void LightningModeScene::showTipText(float /*dt*/)
{
    if (m_tipLabel == nullptr)
        return;
    m_tipLabel->setVisible(true);
    m_tipLabel->runAction(Sequence::create(DelayTime::create(kTipStay),
                                           Spawn::create(MoveBy::create(kTipLeave, Vec2(0, kTipRise)),
                                                         FadeOut::create(kTipLeave))));
}

void LightningModeScene::showLightning(float /*dt*/)
{
    // The results come a second after the miss; a run that ended before the black-out was due
    // has none, even when the timer comes due within that second.
    if (m_field != nullptr && m_field->getIsGameOver())
        return;
    if (m_darkOverlay == nullptr)
        return;
    // Clears any earlier cycle first, so that a repeated call cannot leave two cycles changing the
    // sheet's opacity and visibility at once.
    m_darkOverlay->stopAllActions();
    auto thunder = CallFunc::create([] { SongManager::getInstance()->playEffect(kThunderEffect); });
    // One round lasts 1.0 + 0.3 + 0.5 + 0 + 4.0 = 5.8 seconds. The flash comes from blinking the
    // dark sheet itself, which uncovers the field for moments. The zero-length fade then clears
    // the sheet at once, so the next round darkens from full transparency again.
    m_darkOverlay->runAction(RepeatForever::create(
        Sequence::create(FadeIn::create(kDarken), DelayTime::create(kThunderWait), thunder,
                         Blink::create(kFlash, kFlashTimes), FadeOut::create(0), DelayTime::create(kClearWait))));
}

void LightningModeScene::onGameScoring(Ref* /*sender*/, int total)
{
    // Stored before the label is tested, because the results read this value even when there is no
    // label.
    m_score = total;
    if (m_scoreLabel == nullptr)
        return;
    m_scoreLabel->setString(std::to_string(total));
    // Both scales are absolute targets, so pulses that overlap during quick taps still settle at
    // scale 1 instead of growing.
    m_scoreLabel->runAction(
        Sequence::create(ScaleTo::create(kPulseDuration, kPulseScale), ScaleTo::create(kPulseDuration, 1)));
}

void LightningModeScene::onGameOver(Ref* /*sender*/)
{
    // A run that ends within four seconds of its start has no black-out.
    unschedule(schedule_selector(LightningModeScene::showLightning));
    unschedule(schedule_selector(LightningModeScene::showTipText));
    // The result is put together inside the callback, so m_score is read when the helper calls it,
    // not when the run ends.
    leaveForArcadeResults(this, [this] {
        ArcadeResults::Result result;
        result.hasScore = true;
        result.score = m_score;
        return result;
    });
}
