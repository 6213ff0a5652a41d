#pragma once

#include <memory>

#include "common/CSceneEx.h"

namespace engine {
class Label;
class Ref;
class Sprite;
}
class MySprite;
class SongRecordModel;

// The results of a song-mode run. The run hands crowns, score and record through the setters
// before the push; rewards and records are worked out when the scene enters the stage.
class GameOverScene : public CSceneEx {
public:
    static constexpr int kMaxCrowns = 3;
    static constexpr int kVideoReward = 50;
    static constexpr float kDialogDelay = 0.5f;
    static constexpr float kVideoRewardDelay = 1.0f;
    static constexpr int kLevelUpZOrder = 101;
    static constexpr int kRateZOrder = 501;

    CREATE_FUNC(GameOverScene)
    ~GameOverScene() override;

    void onEnter() override;
    void onExit() override;
    void onkeyBack() override;

    virtual SongRecordModel* getRecord() const { return m_record; }
    virtual void setRecord(SongRecordModel* record) { m_record = record; }
    virtual int getScore() const { return m_score; }
    virtual void setScore(int score) { m_score = score; }
    virtual int getCrownNum() const { return m_crowns; }
    virtual void setCrownNum(int crowns) { m_crowns = crowns; }
    virtual int getRewardGold() const { return m_rewardGold; }
    virtual void setRewardGold(int gold) { m_rewardGold = gold; }

    void initView();
    void onVideoAdsClick(engine::Ref* sender);
    void onHomeClick(engine::Ref* sender);
    void onReplayClick(engine::Ref* sender);
    void onMusicClick(engine::Ref* sender);
    void onLevelUp(float dt);
    void onRateDialogShow(float dt);
    void afterVideoAdsViewed(float dt);
    void showVellicoAds();

    engine::Label* getGoldLabel() const { return m_goldLabel; }
    engine::Sprite* getPanel() const { return m_panel; }
    MySprite* getVideoButton() const { return m_videoButton; }

private:
    void onVideoViewed();

    SongRecordModel* m_record = nullptr;
    int m_score = 0;
    int m_crowns = 0;
    int m_rewardGold = 0;
    int m_levelUpReward = 0;  // paid with the results, shown on the gold label when its dialog opens
    MySprite* m_videoButton = nullptr;
    engine::Label* m_goldLabel = nullptr;
    engine::Sprite* m_panel = nullptr;
    MySprite* m_siblingBanner = nullptr;
    bool m_isBuilt = false;  // the view and its rewards are made once, at the first entry
    // The rewarded video may end after the scene has gone; its handler checks this first.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
