#pragma once

#include <string>

#include "challenge/eGameMode.h"
#include "screens/over/ResultsScene.h"

namespace engine {
class Label;
class Ref;
}
class ChallengeModel;
class MySprite;

// The results of every challenge. The game hands score, fail flag or time through the setters
// before the push; reward, best score and submissions are worked out when the scene enters the
// stage. Creating the scene ends the challenge's timing.
class ChallengeGameOverScene : public ResultsScene {
public:
    static constexpr float kVideoGapBelowPanel = 25.0f;
    static constexpr float kCaptionRoom = 0.44f; // of the panel width, for each record caption
    static constexpr const char* kRecordSerial = "Android_Lumbrastel";

    CREATE_FUNC(ChallengeGameOverScene)
    ChallengeGameOverScene();
    ~ChallengeGameOverScene() override;

    void onEnter() override;
    void onExit() override;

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
    void onReplayClick(engine::Ref* sender);
    void onMusicClick(engine::Ref* sender);
    void onRandomClick(engine::Ref* sender);
    void onLevelUp(float dt);
    void afterVideoAdsViewed(float dt);

    ChallengeModel* getChallenge() const { return m_challenge; }
    float getBeatRate() const { return m_beatRate; }
    // The score in the score strip; null for a race or a failed run.
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    // A score as the score strip spells it: its minus is kScoreMinus.
    static std::string scoreGlyphs(int score);
    static constexpr char kScoreMinus = ':';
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
    ChallengeModel* m_challenge = nullptr;
    engine::Label* m_scoreLabel = nullptr;
    float m_beatRate = 0;
};

// Whether a challenge kind plays on tiles to a song, and so offers the song picker.
bool isGameModeTiles(eGameMode kind);
