#pragma once

#include "arcade/LightningModeBlocksLayer.h"
#include "common/CSceneEx.h"

namespace engine {
class Label;
class Sprite;
}

// The lightning challenge: an endless song run in the dark. Four seconds after the start the
// screen darkens, the lightning flashes with thunder, the screen clears, and the cycle repeats
// for as long as the run lasts. One miss ends it; the score is the sum of the tiles' scores.
class LightningModeScene : public CSceneEx {
public:
    static constexpr float kSpeed = 2.0f;
    static constexpr float kLightningDelay = 4.0f;
    static constexpr float kTipDelay = 1.5f;
    static constexpr float kDarken = 1.0f;
    static constexpr float kThunderWait = 0.3f;
    static constexpr float kFlash = 0.5f;
    static constexpr int kFlashTimes = 5;
    static constexpr float kClearWait = 4.0f;
    static constexpr float kTipStay = 1.0f;
    static constexpr float kTipLeave = 1.0f;
    static constexpr float kTipRise = 40.0f;
    static constexpr int kTipFontSize = 45;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseDuration = 0.1f;
    static constexpr const char* kThunderEffect = "audio/thunder.mp3";

    static LightningModeScene* create();
    // The launcher's creator.
    static engine::Scene* createScene() { return create(); }

    void onEnter() override;
    void onExit() override;

    void onGameMissing(engine::Ref* sender, int column);
    void onGameStart(engine::Ref* sender);
    void onGameOver(engine::Ref* sender);
    void onGameScoring(engine::Ref* sender, int total);
    void showLightning(float dt);
    void showTipText(float dt);

    // For the tests and the e2e player.
    LightningModeBlocksLayer* getField() const { return m_field; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    int getScore() const { return m_score; }
    engine::Sprite* getDarkOverlay() const { return m_darkOverlay; }
    engine::Label* getTipLabel() const { return m_tipLabel; }

private:
    LightningModeScene() = default;
    void initView();

    LightningModeBlocksLayer* m_field = nullptr; // the tile field, a child
    engine::Label* m_scoreLabel = nullptr;       // the total score; a child
    int m_score = 0;                             // the last total told by the field
    engine::Sprite* m_darkOverlay = nullptr;     // black sheet for the black-outs; a child
    engine::Label* m_tipLabel = nullptr;         // the rules tip, shown once; a child
    bool m_viewBuilt = false;
};
