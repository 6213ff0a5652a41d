#pragma once

#include "arcade/ClassicBlocksLayer.h"
#include "common/CSceneEx.h"

namespace engine {
class Label;
class Sprite;
}

class zemUIProgressBar;

// The screen of the five classic tile challenges: the race over fifty tiles, the relay against
// a ten-second bar, the thirty-second run, hidden tiles and frozen tiles. It sets the field's
// speed, shows the score board and the bar, runs the clocks and hands the result on.
class ClassicGameScene : public CSceneEx {
public:
    static constexpr int kRaceTiles = 50;
    static constexpr float kRelayStartTime = 10.0f;
    static constexpr float kRelayBonusTime = 10.0f;
    static constexpr int kRelayBonusTiles = 50;
    static constexpr float kTimedStartTime = 30.0f;
    static constexpr int kHiddenFromTile = 4;
    static constexpr float kHiddenSpeed = 3.333f;
    static constexpr float kFrozenSpeed = 2.7f;
    static constexpr float kTappedSpeed = 8.0f;
    static constexpr float kBoardScale = 1.5f;
    static constexpr float kTipStay = 3.0f;
    static constexpr float kTimeUpDelay = 1.0f;
    static constexpr float kBonusMove = 0.6f;
    static constexpr float kBonusScaleTime = 0.8f;
    static constexpr float kBonusScale = 1.2f;
    static constexpr int kOverlayZOrder = 100;
    static const engine::Color3B kBarColors[4];

    static ClassicGameScene* create(eGameMode mode);
    // The launcher's creators, one per kind.
    static engine::Scene* createRace() { return create(GM_JingDian); }
    static engine::Scene* createRelay() { return create(GM_Relay); }
    static engine::Scene* createTimed() { return create(GM_Timed); }
    static engine::Scene* createHidden() { return create(GM_Hidden); }
    static engine::Scene* createFrozen() { return create(GM_Frozen); }

    void onEnter() override;
    void onExit() override;

    virtual eGameMode getGameMode() const { return m_gameMode; }
    virtual void setGameMode(eGameMode mode) { m_gameMode = mode; }

    void onGameStart(engine::Ref* sender);
    void onGameProgress(engine::Ref* sender);
    void onGameOver(engine::Ref* sender);
    void onClassicGameTimeUpdate(float dt);

    // The bar's colour for a percentage.
    static engine::Color3B barColorFor(float percentage);

    // For the tests and the e2e player.
    ClassicBlocksLayer* getField() const { return m_field; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    zemUIProgressBar* getProgressBar() const { return m_progressBar; }
    float getRaceTime() const { return m_raceTime; }
    float getRelayTime() const { return m_relayTime; }
    float getRelayTiles() const { return m_relayTiles; }
    float getTimedTime() const { return m_timedTime; }

private:
    ClassicGameScene() = default;
    void initView();
    void addBar(int colorIndex, float percentage);
    void showText(const char* format, float value);
    void updateBar(float percentage);
    void onTimeUp();
    void onDelayGameOver(float dt);

    eGameMode m_gameMode = GM_JingDian;     // 2 until create sets it; the field keeps the real one
    ClassicBlocksLayer* m_field = nullptr;  // the tile field, a child
    float m_raceTime = 0;                   // mode 2: seconds since the start tile
    engine::Label* m_scoreLabel = nullptr;  // the number on the score board, its child
    zemUIProgressBar* m_progressBar = nullptr; // modes 2, 3, 17; null otherwise; a child
    float m_relayTime = kRelayStartTime;    // mode 3: seconds left on the bar
    float m_relayTiles = 0;                 // mode 3: tiles played since the last bonus
    float m_timedTime = kTimedStartTime;    // mode 17: seconds left
    engine::Sprite* m_scoreBoard = nullptr; // the board under the score label, a child
    int m_shownHundredths = -1;             // mode 2: the race time last shown
    bool m_viewBuilt = false;
};
