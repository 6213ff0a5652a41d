#pragma once

#include <memory>
#include <string>

#include "challenge/eGameMode.h"
#include "common/CSceneEx.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}
class ChallengeModel;
class MySprite;

// The results of every challenge. The game hands score, fail flag or time through the setters
// before the push; reward, best score and submissions are worked out when the scene enters the
// stage. Creating the scene ends the challenge's timing.
class ChallengeGameOverScene : public CSceneEx {
public:
    static constexpr int kVideoReward = 50;
    static constexpr float kDialogDelay = 0.5f;
    static constexpr float kVideoRewardDelay = 1.0f;
    static constexpr int kLevelUpZOrder = 101;
    static constexpr int kRateZOrder = 501;
    static constexpr float kVideoGapBelowPanel = 25.0f;
    static constexpr float kCaptionRoom = 0.44f; // of the panel width, for each record caption
    static constexpr const char* kRecordSerial = "Android_Lumbrastel";

    CREATE_FUNC(ChallengeGameOverScene)
    ChallengeGameOverScene();
    ~ChallengeGameOverScene() override;

    void onEnter() override;
    void onExit() override;
    void onkeyBack() override;

    virtual int getScore() const { return m_score; }
    virtual void setScore(int score) { m_score = score; }
    virtual bool getIsFail() const { return m_isFail; }
    virtual void setIsFail(bool fail) { m_isFail = fail; }
    virtual float getTimeCost() const { return m_timeCost; }
    virtual void setTimeCost(float seconds) { m_timeCost = seconds; }
    virtual int getGoldReward() const { return m_goldReward; }
    virtual void setGoldReward(int gold) { m_goldReward = gold; }

    void initView();
    void onRankClick(engine::Ref* sender);
    void onVideoAdsClick(engine::Ref* sender);
    void onHomeClick(engine::Ref* sender);
    void onReplayClick(engine::Ref* sender);
    void onMusicClick(engine::Ref* sender);
    void onRandomClick(engine::Ref* sender);
    void onLevelUp(float dt);
    void onRateDialogShow(float dt);
    void afterVideoAdsViewed(float dt);
    void showVellicoAds();

    ChallengeModel* getChallenge() const { return m_challenge; }
    float getBeatRate() const { return m_beatRate; }
    engine::Label* getGoldLabel() const { return m_goldLabel; }
    // The score in the score strip; null for a race or a failed run.
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    // A score as the score strip spells it: its minus is kScoreMinus.
    static std::string scoreGlyphs(int score);
    static constexpr char kScoreMinus = ':';
    engine::Sprite* getPanel() const { return m_panel; }
    MySprite* getVideoButton() const { return m_videoButton; }
    MySprite* getSiblingBanner() const { return m_siblingBanner; }

private:
    // The race's time in whole milliseconds, the value its records are kept in.
    int raceMilliseconds() const { return static_cast<int>(m_timeCost * 1000.0f); }
    void settleRewardAndRecords();
    void buildPanel();
    void onVideoViewed();

    int m_score = 0;
    bool m_isFail = false;
    float m_timeCost = 0;
    int m_goldReward = 0;
    int m_levelUpReward = 0;  // paid with the results, shown on the gold label when its dialog opens
    ChallengeModel* m_challenge = nullptr;
    MySprite* m_videoButton = nullptr;
    engine::Label* m_goldLabel = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    engine::Sprite* m_panel = nullptr;
    MySprite* m_siblingBanner = nullptr;
    float m_beatRate = 0;
    bool m_isBuilt = false;  // the view and its rewards are made once, at the first entry
    // The rewarded video may end after the scene has gone; its handler checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Whether a challenge kind plays on tiles to a song, and so offers the song picker.
bool isGameModeTiles(eGameMode kind);
