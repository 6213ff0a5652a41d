#pragma once

#include "arcade/BaseBlocksLayer.h"
#include "challenge/eGameMode.h"

// The tile field of the race over fifty tiles, the relay, the timed run, and the hidden and
// frozen tiles: one-row tiles from the challenge song, played strictly row after row. The race,
// relay and timed run move only by the height of each tapped tile; hidden and frozen rows
// scroll on their own and ever faster.
class ClassicBlocksLayer : public BaseBlocksLayer {
public:
    // The race's last row: the start row plus fifty tile rows.
    static constexpr int kRaceRows = 50;
    static constexpr float kSpeedGrowthPerFrame = 0.00066f;
    static constexpr int kFrozenAfterTiles = 5;
    static constexpr int kFrozenChance = 5;
    static constexpr float kMissBlinkDelay = 0.3f;
    static constexpr float kMissBlinkDuration = 1.0f;
    static constexpr int kMissBlinkTimes = 4;
    static constexpr float kBackDuration = 0.5f;
    static constexpr uint8_t kOpaque = 255;

    static ClassicBlocksLayer* create(int width, int height);

    void onEnter() override;

    virtual eGameMode getGameMode() const { return m_gameMode; }
    virtual void setGameMode(eGameMode mode) { m_gameMode = mode; }
    virtual bool getIsHiddenStarted() const { return m_isHiddenStarted; }
    virtual void setIsHiddenStarted(bool started);

    void onArcadeGameUpdate(float dt) override;
    void onBlockError(BlockRow* row, int column) override;
    void onBlockTouchStarted(BlockNode* block) override;
    bool onBlockTouchCheck(BlockNode* block) override;

    void addBlocks();
    bool addNextBlock();

    float getPendingDistance() const { return m_pendingDistance; }

protected:
    // Made by the field base's creation helper.
    friend class BaseBlocksLayer;
    ClassicBlocksLayer(int width, int height);

private:
    bool movesOnItsOwn() const { return m_gameMode == GM_Hidden || m_gameMode == GM_Frozen; }
    // Tops the row list up to its least size from the song.
    void fillRows();
    void onRowMade(BlockRow* row, BlockNode* block, bool halfRow);
    void fadeRow(BlockRow* row, float seconds);
    void showAllRows();

    eGameMode m_gameMode = GM_JingDian; // one of 2, 3, 17, 21, 23; set before the field enters the stage
    bool m_isHiddenStarted = false;     // mode 21: rows fade out from now on
    float m_pendingDistance = 0;        // modes 2, 3, 17: pixels the field still has to move; may go below 0
};
