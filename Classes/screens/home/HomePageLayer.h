/*
 * Declares the scrolling home page as a layer made through create() and refreshed from outside
 * with updateView(), which the home scene calls on entry and when the home tab is activated. View
 * pointers start as null, so a caller has to check what a getter returns before using it.
 */
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
class Sprite;
class ScrollView;
}
class ChallengeModel;
class DailyGiftItem;
class GameTopItem;
class HomeChallengeItem;
class HomeSelectItem;

// The home tab: one vertical list of the featured challenge card, the daily gift (until
// claimed), the songs and instruments entries, then a tile per hot and per new challenge.
// It refreshes its challenge views when the world records arrive.
class HomePageLayer : public engine::Layer {
public:
    // Capacity of each of the two tile arrays and the bound the tile getters test, so valid
    // indices run from 0 to 35. Changing it resizes the arrays and moves the getters' limit
    // together.
    static constexpr int kMaxListed = 36;
    static constexpr float kItemGap = 17.0f;
    static constexpr float kCardGap = 20.0f;
    static constexpr float kMoveTime = 0.3f;

    static HomePageLayer* create();

    HomePageLayer();
    ~HomePageLayer() override;

    bool init() override;
    void initView();
    void updateScrollView(bool animated);
    void updateView();
    void onWorldRecordSyncNotified(engine::Ref* object);
    void onChallengeStart(engine::Ref* sender, ChallengeModel* challenge);
    void onDailyGiftCallback(engine::Ref* sender);
    void onSongsCallback(engine::Ref* sender);
    void onInstrumentCallback(engine::Ref* sender);

    engine::ScrollView* getScrollView() const { return m_scrollView; }
    GameTopItem* getFeaturedCard() const { return m_featuredCard; }
    // An index outside the array gives null instead of reading past it, and so does a slot that
    // holds no tile, such as index 5 when only three tiles were stored.
    HomeChallengeItem* getHotTile(int i) const { return i >= 0 && i < kMaxListed ? m_hotTiles[i] : nullptr; }
    HomeChallengeItem* getNewTile(int i) const { return i >= 0 && i < kMaxListed ? m_newTiles[i] : nullptr; }
    DailyGiftItem* getDailyGift() const { return m_dailyGift; }
    HomeSelectItem* getSongsEntry() const { return m_songsEntry; }
    HomeSelectItem* getInstrumentsEntry() const { return m_instrumentsEntry; }
    engine::Sprite* getSongsBadge() const { return m_songsBadge; }
    float getListHeight() const { return m_listHeight; }

private:
    float cardHeight() const;

    double m_viewHeight = 0.0;
    float m_entryHeight = 0.0f;
    float m_tileHeight = 0.0f;
    float m_cardScale = 1.0f;

    engine::ScrollView* m_scrollView = nullptr;
    engine::Node* m_container = nullptr;
    float m_listHeight = 0.0f;
    GameTopItem* m_featuredCard = nullptr;
    DailyGiftItem* m_dailyGift = nullptr;
    HomeSelectItem* m_instrumentsEntry = nullptr;
    HomeSelectItem* m_songsEntry = nullptr;
    // Zero-initialised, so the getters return null for each slot until a tile is put there.
    HomeChallengeItem* m_hotTiles[kMaxListed] = {};
    HomeChallengeItem* m_newTiles[kMaxListed] = {};
    engine::Sprite* m_songsBadge = nullptr;
};
