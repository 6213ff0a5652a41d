#pragma once

#include <functional>

#include "engine/nodes/Sprite.h"

namespace engine {
class Ref;
class Touch;
}

// 0 all challenges, 1 liked challenges only.
typedef int SONG_RANK_TYPE;

// The two-sided tab strip of the challenges tab: the left half lists all challenges, the right
// half the liked ones. Every completed tap reports the selected side, also the side already
// selected; a touch that crosses the middle is abandoned.
class TabRankControl : public engine::Sprite {
public:
    using RankSelectCallback = std::function<void(engine::Ref*, SONG_RANK_TYPE)>;

    static constexpr const char* kBackground = "challenge/rank_bg.png";
    static constexpr const char* kAllMark = "challenge/rank_default.png";
    static constexpr const char* kLikedMark = "challenge/rank_like.png";

    static TabRankControl* create(SONG_RANK_TYPE rankType, bool isChallenge);

    TabRankControl();
    bool init() override;
    void initListener();
    void initView();
    // Shows the type without telling the owner.
    void updateRankType(SONG_RANK_TYPE type);
    void setTabRankSelectCallback(const RankSelectCallback& callback) { m_rankSelectCallback = callback; }

    virtual SONG_RANK_TYPE getRankType() const { return m_RankType; }
    virtual void setRankType(SONG_RANK_TYPE type) { m_RankType = type; }
    virtual bool getIsChallenge() const { return m_IsChallenge; }
    virtual void setIsChallenge(bool isChallenge) { m_IsChallenge = isChallenge; }

    engine::Sprite* getAllMark() const { return m_allMark; }
    engine::Sprite* getLikedMark() const { return m_likedMark; }

private:
    SONG_RANK_TYPE m_RankType = 0;
    bool m_IsChallenge = false;                // the challenge image set
    engine::Sprite* m_allMark = nullptr;       // child: highlight over the left half
    engine::Sprite* m_likedMark = nullptr;     // child: highlight over the right half
    RankSelectCallback m_rankSelectCallback;
    bool m_touchAbandoned = false;
    int m_pressedSide = 0;                     // 0 left half, 1 right half
};
