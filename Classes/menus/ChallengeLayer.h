#pragma once

#include "engine/scene/Layer.h"
#include "menus/TabRankControl.h"

namespace engine {
class Node;
class Ref;
class ScrollView;
}
class ChallengeModel;
class MySprite;

// The challenges tab of the home scene: every challenge, or the liked ones, as a scrolling
// grid of three tiles a row under a tab strip that keeps the choice in the player's profile.
class ChallengeLayer : public engine::Layer {
public:
    static constexpr int kMaxChallenges = 36;
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 251.0f;
    static constexpr float kBottomRoom = 168.0f;

    static ChallengeLayer* create();

    bool init() override;
    void initView();
    void initChallengeItems();
    // The grid changes only on a tab tap; activating the page leaves it as it is.
    void updateView();
    void onRankTypeSelect(engine::Ref* sender, SONG_RANK_TYPE type);
    void onSongSelectClick(engine::Ref* sender);
    void onChallengeItemClick(engine::Ref* sender, ChallengeModel* challenge);

    int getItemCount() const { return m_itemCount; }
    ChallengeModel* getListedChallenge(int index) const;
    engine::Node* getContainer() const { return m_container; }
    engine::ScrollView* getScrollView() const { return m_scrollView; }
    TabRankControl* getRankTabs() const { return m_rankTabs; }
    float getContentHeight() const { return m_contentHeight; }

private:
    int m_itemCount = 0;                              // challenges listed now
    ChallengeModel* m_challenges[kMaxChallenges] = {}; // not owned, in catalogue order
    engine::ScrollView* m_scrollView = nullptr;       // child
    engine::Node* m_container = nullptr;              // the scroll view's content, parent of the tiles
    float m_viewHeight = 0.0f;                        // window height x 0.89
    float m_contentHeight = 0.0f;                     // the grid's height
    TabRankControl* m_rankTabs = nullptr;             // child
};
