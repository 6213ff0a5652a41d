#pragma once

#include "common/CSceneEx.h"

class ChallengeModel;
class SongRecordModel;
class TopLayer;
class zemUITableView;

// The song picker: the random-song row, one row per song and a spacer. A tap on an unlocked
// row makes it the challenge song and previews it; its play button starts a challenge; a
// locked row leads to the unlock or gold-offer dialog.
class SongSelectScene : public CSceneEx {
public:
    static constexpr float kCellHeightShare = 0.14f;
    static constexpr float kRowWidthShare = 0.925f;
    static constexpr float kRowHeightShare = 0.127f;
    static constexpr float kBackBarShare = 0.13f;
    static constexpr float kScrollDelay = 0.2f;
    static constexpr float kScrollDuration = 0.5f;
    static constexpr float kVideoRewardDelay = 1.0f;
    static constexpr int kVideoRewardGold = 50;
    static constexpr int kDialogZOrder = 101;

    static SongSelectScene* create();

    void onEnter() override;
    void onExit() override;

    virtual bool getIsOpenFromHome() { return m_isOpenFromHome; }
    virtual void setIsOpenFromHome(bool fromHome) { m_isOpenFromHome = fromHome; }

    void initView();
    void _cellProcess(zemUITableView* tableView);
    void onScroolToSelect(float dt);
    void onSongSelectCallabck(engine::Ref* sender, SongRecordModel* song);
    void onSongUnlockCallback(engine::Ref* dialog);
    void onAdsRewardedCallback(engine::Ref* dialog);
    void afterVideoAdsViewed(float dt);
    void onBackCallback(engine::Ref* sender);

    zemUITableView* getTable() const { return m_tableView; }
    TopLayer* getTopLayer() const { return m_topLayer; }
    float getFirstRowOffset() const { return m_firstRowOffset; }

private:
    ChallengeModel* challengeToStart() const;
    // True when the song can be played in that challenge; false, with the message shown, when not.
    bool canOpenSong(ChallengeModel* challenge, int songId) const;
    void showLockedSongFlow(SongRecordModel* song);

    bool m_isOpenFromHome = true;
    zemUITableView* m_tableView = nullptr;
    TopLayer* m_topLayer = nullptr;
    float m_tableHeight = 0.0f;
    float m_firstRowOffset = 0.0f;
};
