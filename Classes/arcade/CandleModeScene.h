#pragma once

#include "arcade/CandleModeBlocksLayer.h"
#include "common/CSceneEx.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}

class zemUIProgressBar;

// The candle challenge: an endless run with thirty lives. Each empty-column tap and each dropped
// row burns one, and the screen darkens with them; the first row that drops with none left ends
// the run. The score is the number of tiles played.
class CandleModeScene : public CSceneEx {
public:
    static constexpr int kLives = 30;
    static constexpr float kSpeed = 3.333f;
    static constexpr float kFlameX = 232.5f;
    static constexpr float kHolderX = 405.0f;
    static constexpr float kCandleScale = 1.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseDuration = 0.1f;
    static constexpr float kMarkDelay = 0.2f;
    static constexpr float kMarkShrink = 0.3f;
    static constexpr float kMarkScale = 0.1f;
    static constexpr float kOverlayFadeOut = 0.1f;
    static constexpr int kTipFontSize = 30;
    static const engine::Color3B kTipColor;

    static CandleModeScene* create();
    // The launcher's creator.
    static engine::Scene* createScene() { return create(); }

    void onEnter() override;
    void onExit() override;

    virtual int getLeftMissTimes() const { return m_leftMissTimes; }
    virtual void setLeftMissTimes(int lives) { m_leftMissTimes = lives; }

    void onGameMissing(engine::Ref* sender, int column);
    void onGameStart(engine::Ref* sender);
    void onGameProgress(engine::Ref* sender);
    void onTimeDrop(engine::Ref* row, int column);
    void onGameOver(engine::Ref* sender);
    void updateCandleProgress();

    // For the tests and the e2e player.
    CandleModeBlocksLayer* getField() const { return m_field; }
    zemUIProgressBar* getCandleBar() const { return m_candleBar; }
    engine::Sprite* getDarkOverlay() const { return m_darkOverlay; }
    engine::Scale9Sprite* getTipPanel() const { return m_tipPanel; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }

private:
    CandleModeScene() = default;
    void initView();

    int m_leftMissTimes = kLives;             // lives left
    CandleModeBlocksLayer* m_field = nullptr; // the tile field, a child
    zemUIProgressBar* m_candleBar = nullptr;  // lives left, in per cent of thirty; a child
    engine::Sprite* m_darkOverlay = nullptr;  // black sheet, more opaque as lives go; a child
    engine::Scale9Sprite* m_tipPanel = nullptr; // the rules tip, hidden at the start; a child
    engine::Label* m_scoreLabel = nullptr;    // tiles played; a child
    bool m_viewBuilt = false;
};
