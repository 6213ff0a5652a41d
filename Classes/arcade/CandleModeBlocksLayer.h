#pragma once

#include "arcade/BaseBlocksLayer.h"

// The candle challenge's field: one-row tiles that scroll on their own and ever faster and may
// be tapped in any order. An empty-column tap leaves a red tile and no failure; a row that
// drops out unplayed is reported to the scene, which counts the lives.
class CandleModeBlocksLayer : public BaseBlocksLayer {
public:
    using DropCallback = std::function<void(engine::Ref*, int)>;

    static constexpr float kSpeedGrowthPerFrame = 0.00066f;
    static constexpr float kMissBlinkDelay = 0.3f;
    static constexpr float kMissBlinkDuration = 1.0f;
    static constexpr int kMissBlinkTimes = 4;
    static constexpr float kBackDuration = 0.5f;
    static constexpr const char* kDropEffect = "audio/tileDrop.mp3";

    static CandleModeBlocksLayer* create(int width, int height);

    void onEnter() override;
    void onArcadeGameUpdate(float dt) override;
    void onBlockError(BlockRow* row, int column) override;
    void onBlockTouchStarted(BlockNode* block) override;
    bool onBlockTouchCheck(BlockNode* block) override;

    void addBlocks();
    bool addNextBlock();
    void gameOverWithAni(BlockRow* row);
    void setOnTileDropCallback(const DropCallback& callback) { m_tileDropCallback = callback; }

    float getBackDistance() const { return m_backDistance; }

protected:
    // Made by the field base's creation helper.
    friend class BaseBlocksLayer;
    CandleModeBlocksLayer(int width, int height);

private:
    float m_backDistance = 0;      // how far below the bottom edge the last dropped row went, in pixels
    DropCallback m_tileDropCallback; // told the dropped row and its column
};
