#pragma once

#include "screens/over/ResultsScene.h"

namespace engine {
class Ref;
}
class SongRecordModel;

// The results of a song-mode run. The run hands crowns, score and record through the setters
// before the push; rewards and records are worked out when the scene enters the stage.
class GameOverScene : public ResultsScene {
public:
    static constexpr int kMaxCrowns = 3;

    CREATE_FUNC(GameOverScene)
    ~GameOverScene() override;

    void onEnter() override;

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
    void onReplayClick(engine::Ref* sender);
    void onMusicClick(engine::Ref* sender);
    void onLevelUp(float dt);
    void afterVideoAdsViewed(float dt);

private:
    void onVideoViewed();

    SongRecordModel* m_record = nullptr;
    int m_score = 0;
    int m_crowns = 0;
    int m_rewardGold = 0;
};
