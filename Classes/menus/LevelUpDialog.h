#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
class Ref;
class Scale9Sprite;
class Sprite;
class Touch;
}
class MusicInstrumentModel;
class MySprite;
class RewardedSongItem;
class SongRecordModel;

// The dialog a results screen opens when a play raised the player's level: the new level and
// its gold, then, sliding in under the panel, the instrument and the songs the level unlocks.
// It only shows the reward; the results screen pays it.
class LevelUpDialog : public engine::Layer {
public:
    static constexpr int kMaxSongRows = 5;
    static constexpr float kSongRowHeight = 100.0f;
    static constexpr float kSlideDuration = 0.2f;
    static constexpr const char* kGoldPlateName = "gold_plate";  // a child of the panel

    static LevelUpDialog* create();

    LevelUpDialog();
    bool init() override;

    void initView();
    void onInstrumentUnlock(engine::Node* sender);
    void onCloseCallback(engine::Ref* sender);
    void onInstrumentCallback(engine::Ref* sender);
    void onSongSelectCallabck(engine::Ref* sender, SongRecordModel* song);

    engine::Sprite* getPanel() const { return m_panel; }
    engine::Scale9Sprite* getInstrumentRow() const { return m_instrumentRow; }
    MusicInstrumentModel* getUnlockedInstrument() const { return m_unlockedInstrument; }
    int getSongRowCount() const { return m_songRowCount; }
    RewardedSongItem* getSongRow(int index) const;
    MySprite* getCloseButton() const { return m_closeButton; }

private:
    bool isInsideInstrumentRow(engine::Touch* touch) const;
    float getRowsReach() const;
    void liftOverResultsButtons();

    engine::Sprite* m_panel = nullptr;                     // child
    MySprite* m_closeButton = nullptr;                     // child of the panel
    engine::LayerColor* m_dimLayer = nullptr;              // child: darkens the screen behind
    engine::Scale9Sprite* m_instrumentRow = nullptr;       // child, or null when no instrument unlocks
    MusicInstrumentModel* m_unlockedInstrument = nullptr;  // not owned, or null
    bool m_rowPressed = false;                             // a touch that began on the row is down inside it
    RewardedSongItem* m_songRows[kMaxSongRows] = {};       // children, in the order they were made
    int m_songRowCount = 0;                                // entries of m_songRows in use
};
