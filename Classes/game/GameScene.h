#pragma once

#include <string>

#include "common/CSceneEx.h"
#include "tiles/BlocksLayer.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}

class CrownsView;
class zemUIProgressBar;

// The screen of a song run, in the song mode or the endless song mode: the song field over
// the window, the score, crowns and progress, the song panel before the start, the endless
// count-down, the relive offer after a first miss, and the hand-over to the results.
class GameScene : public CSceneEx {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr float kCountDownFirstDelay = 0.5f;
    static constexpr float kCountDownInterval = 0.8f;
    static constexpr int kCountDownSteps = 4;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseDuration = 0.1f;
    static constexpr float kPanelFade = 0.1f;
    static constexpr float kCrownFadeIn = 0.01f;
    static constexpr float kCrownStay = 3.0f;
    static constexpr float kCrownFadeOut = 0.5f;
    static constexpr int kCrownsPerSong = 3;
    static constexpr float kVideoViewedDelay = 1.0f;
    static constexpr float kVideoCanceledDelay = 0.5f;
    static constexpr int kDialogZOrder = 101;
    static constexpr const char* kTileSheet = "img/game.plist";
    static constexpr const char* kVideoReliveEvent = "video_ads_relive";
    static const engine::Color3B kProgressColor;
    static const engine::Color3B kTitleColor;

    static GameScene* create();
    // The launcher's creators of the two song kinds: the scene with its mode set.
    static engine::Scene* createSongMode();
    static engine::Scene* createEndlessMode();

    GameScene();
    ~GameScene() override;

    void onEnter() override;
    void onExit() override;
    void onkeyBack() override;

    virtual EGAME_MODE getGameMode() const { return m_gameMode; }
    virtual void setGameMode(EGAME_MODE mode) { m_gameMode = mode; }

    void initView();
    void onScoreIncreasing(engine::Ref* sender, int total);
    void onGameOver(engine::Ref* sender, bool success);
    void onGameStart(engine::Ref* sender);
    void onGameProgress(engine::Ref* sender);
    void startCountDown(engine::Ref* sender);
    void gameOver();
    void showTips(std::string image);
    void onDelayBack(float dt);
    void onDelayGameOver(float dt);

    // For the launcher's tests and the e2e player.
    BlocksLayer* getField() const { return m_field; }
    int getScore() const { return m_score; }
    int getCrowns() const { return m_crowns; }
    int getReliveCount() const { return m_reliveCount; }
    bool getIsVideoOwed() const { return m_videoOwed; }
    zemUIProgressBar* getProgressBar() const { return m_progressBar; }
    CrownsView* getCrownRow() const { return m_crownRow; }
    engine::Scale9Sprite* getSongPanel() const { return m_songPanel; }

private:
    void offerRelive();
    void onReliveAccepted(engine::Ref* dialog);
    void showOwedVideo();
    void clearVideoCallbacks();
    void buildSongPanel();
    void pulse(engine::Node* node);
    void removeSongPanel();

    EGAME_MODE m_gameMode = EGAME_MODE_SONG;      // set before the push
    BlocksLayer* m_field = nullptr;               // child
    int32_t m_score = 0;                          // last running total of the field
    int32_t m_reliveCount = 0;                    // relives taken in this run, 0 or 1
    bool m_videoOwed = false;                     // a video relive whose video is still to show
    int32_t m_countDownStep = 0;                  // endless: next count-down picture, 0 to 4
    engine::Sprite* m_countDownSprite = nullptr;  // endless, while counting; child
    engine::Label* m_scoreLabel = nullptr;        // child
    engine::Sprite* m_tipPanel = nullptr;         // child
    engine::Scale9Sprite* m_songPanel = nullptr;  // child until the start; null without a record
    zemUIProgressBar* m_progressBar = nullptr;    // song mode; child
    int32_t m_crowns = 0;                         // earned in this run; not capped
    int32_t m_maxScore = 0;                       // the song's full score; 0 without a record
    int32_t m_maxTiles = 0;                       // the song's tile count; 0 without a record
    CrownsView* m_crownRow = nullptr;             // song mode; child
    bool m_viewBuilt = false;
    bool m_videoCallbacksSet = false;             // the owed video's handlers are in CAdsDelegate
};
