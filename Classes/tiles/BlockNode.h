#pragma once

#include <functional>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "model/ModelProperty.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Touch;
}

class BlockSpot;
class SongNoteModel;

// Kinds of tiles and rows.
enum BLOCK_TYPE {
    BLOCK_TYPE_NOTE = 0,    // sounds its main note; long when taller than one row
    BLOCK_TYPE_GOLD = 1,    // reserved; nothing makes it
    BLOCK_TYPE_DIAMOND = 2, // reserved; nothing makes it
    BLOCK_TYPE_START = 3,   // starts its field; waits for the note samples
    BLOCK_TYPE_RED = 4,     // marks a wrong tap; never takes a touch
    BLOCK_TYPE_ARCADE = 5,  // the one-row note tile of the arcade fields
};

// One tappable tile of a field, one column wide and one or more rows tall. It judges the
// touches that land on it (a hit box half a row taller at each end for note tiles, the hold of
// a long tile) and tells its field through three callbacks; the field decides what a tap means.
class BlockNode : public engine::Sprite {
public:
    using TouchCallback = std::function<void(BlockNode*)>;
    using CheckCallback = std::function<bool(BlockNode*)>;

    // Fraction of a row above its bottom beyond which a long tile ignores a press.
    static constexpr float kLongPressMaxRows = 1.6f;
    // Where the finger sits in the hold cap, as fractions of the cap height.
    static constexpr float kCapFingerBelow = 0.35f;
    static constexpr float kCapFingerAbove = 0.65f;
    static constexpr float kCapHeightFactor = 0.956f;
    static constexpr float kCapWidthFactor = 0.75f;
    static constexpr float kPressedScale = 0.85f;
    static constexpr uint8_t kPressedOpacity = 100;
    static constexpr float kPressDuration = 0.3f;
    static constexpr uint8_t kStartPressedOpacity = 80;
    static constexpr float kSpinnerInterval = 0.2f;
    static constexpr float kSpinnerStep = -45.0f;
    static constexpr unsigned int kSpinnerTurns = 1000;
    static constexpr float kScoreLabelRise = 20.0f;
    static constexpr uint8_t kScoreLabelOpacity = 180;
    static constexpr float kScoreLabelScale = 0.9f;
    static constexpr float kScoreLabelStay = 0.5f;
    static constexpr float kScoreLabelFade = 0.3f;
    static constexpr uint8_t kReleasedBarOpacity = 100;
    static constexpr int kMaxHiddenSegments = 16;
    static constexpr float kStartLabelScale = 0.8f;
    static constexpr float kStartLabelRow = 0.1f;
    static const engine::Color3B kHoldBarColor;

    static BlockNode* create(BLOCK_TYPE type);
    static BlockNode* create(SongNoteModel* mainNote, const std::vector<SongNoteModel*>& secondNotes, BLOCK_TYPE type);

    BlockNode();
    ~BlockNode() override;

    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    bool init() override;

    // The main note is kept alive by the tile: a half pair's copied partner note has no other owner.
    virtual SongNoteModel* getMainNote() const { return m_mainNote; }
    virtual void setMainNote(SongNoteModel* note);
    virtual const std::vector<SongNoteModel*>& getSecondNotes() const { return m_secondNotes; }
    virtual void setSecondNotes(const std::vector<SongNoteModel*>& notes) { m_secondNotes = notes; }
    MODEL_PROPERTY(bool, m_IsLongTile, IsLongTile, false)
    MODEL_PROPERTY(int, m_RowIndex, RowIndex, 0)
    MODEL_PROPERTY(int, m_ColIndex, ColIndex, 0)
    MODEL_PROPERTY(int, m_ColNum, ColNum, 0)
    MODEL_PROPERTY(bool, m_IsPlayed, IsPlayed, false)
    MODEL_PROPERTY(bool, m_IsStartBlock, IsStartBlock, false)
    MODEL_PROPERTY(bool, m_IsLastBlock, IsLastBlock, false)
    MODEL_PROPERTY(int, m_Score, Score, 0)
    MODEL_PROPERTY(int, m_BlockIndex, BlockIndex, 0)
    MODEL_PROPERTY(BLOCK_TYPE, m_BlockType, BlockType, BLOCK_TYPE_NOTE)
    MODEL_PROPERTY(BlockNode*, m_AssociateBlock, AssociateBlock, nullptr)
    MODEL_PROPERTY(bool, m_IsHalfBlock, IsHalfBlock, false)
    MODEL_PROPERTY(int, m_TilesCount, TilesCount, 1)
    MODEL_PROPERTY(bool, m_HasIceFrozen, HasIceFrozen, false)

public:
    void setTouchStartCallback(const TouchCallback& callback) { m_touchStartCallback = callback; }
    void setTouchEndCallback(const TouchCallback& callback) { m_touchEndCallback = callback; }
    void setTouchCheckCallback(const CheckCallback& callback) { m_touchCheckCallback = callback; }

    void addListener();
    void removeListener();
    bool hasListener() const { return m_listener != nullptr; }
    void enableStartMode();
    void addIceFrozen();
    void brokeIceFrozen();

    bool TouchBegin(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    void TouchCancelled(engine::Touch* touch, engine::Event* event);

    void onLongNoteUpdate(float dt);
    void onPlaySecondNote(float dt);
    void onStartLoadingAni(float dt);
    void onNotesPreloadNotified(engine::Ref* object);

    // For the fields and their tests: where the hold cap sits, and whether the hold finished.
    float getCapPosition() const;
    float getCapHeight() const { return m_capHeight; }
    bool getIsHoldCompleted() const { return m_holdCompleted; }
    bool isTouched() const { return m_touched; }
    engine::Sprite* getBackground() const { return m_background; }
    engine::Sprite* getPressedSprite() const { return m_pressedSprite; }
    engine::Sprite* getStartLabel() const { return m_startLabel; }
    engine::Sprite* getSpinner() const { return m_spinner; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    engine::LayerColor* getHoldBar() const { return m_holdBar; }
    const std::vector<engine::Sprite*>& getLightSpots() const { return m_lightSpots; }

private:
    bool isInHitBox(const engine::Vec2& local) const;
    void buildLook();
    void buildStartLook();
    void buildLongLook();
    engine::Sprite* addScaledToUnit(const std::string& frame);
    void startHold(float y);
    void soundLightSpotsUpTo(float top);
    void completeHold();
    void scheduleSecondNote();
    void reportEnd();
    void stopHoldUpdate();

    SongNoteModel* m_mainNote = nullptr;        // retained; null for start and red tiles
    std::vector<SongNoteModel*> m_secondNotes;  // the tile's own list; the models are not owned
    float m_unitWidth = 0;                      // one column, from GameData at construction
    float m_unitHeight = 0;                     // one row, from GameData at construction
    bool m_touched = false;                     // a touch was taken and has not slid off
    engine::EventListenerTouchOneByOne* m_listener = nullptr; // retained while the touches are enabled
    TouchCallback m_touchStartCallback;
    TouchCallback m_touchEndCallback;
    CheckCallback m_touchCheckCallback;
    bool m_endReported = false;                 // the end callback has run
    engine::Sprite* m_startLabel = nullptr;     // start tile, or a start-labelled tile; child
    engine::Sprite* m_spinner = nullptr;        // start tile while the samples load; child
    engine::Sprite* m_background = nullptr;     // the face; child
    engine::Sprite* m_pressedSprite = nullptr;  // pressed overlay of one-row note tiles; child
    float m_bgScaleX = 1.0f;                    // fits the background to the unit
    float m_bgScaleY = 1.0f;
    std::vector<engine::Sprite*> m_segments;    // long tile: one per row, bottom first; children
    engine::LayerColor* m_holdBar = nullptr;    // long tile: grows under the finger; child
    engine::Sprite* m_holdCap = nullptr;        // long tile: the cap under the finger; child until the hold completes
    float m_capHeight = 0;                      // in the tile's points
    engine::Label* m_scoreLabel = nullptr;      // long tile: "/n" shown at completion; child
    BlockSpot* m_flash = nullptr;               // long tile: runs up with the cap; child
    std::vector<engine::Sprite*> m_lightSpots;  // long tile: one per sounding second note after the first; children
    int m_lightSpotCount = 0;
    int m_nextLightSpot = 0;                    // the first spot the cap has not reached yet
    bool m_holdCompleted = false;
    int m_secondNoteCursor = 0;                 // next second note to sound
    int m_secondNoteTimers = 0;                 // keys of the pending 0-s timers, so they never merge
    bool m_observesPreload = false;
};
