#pragma once

#include "arcade/BaseBlocksLayer.h"
#include "tiles/SongRowBuilder.h"

// The lightning challenge's field: rows made like the song field's (a long note is one tall tile,
// rests leave gaps, short notes come in pairs) that scroll on their own and ever faster. One
// missed row or one empty-column tap ends the run; the score is the sum of the tiles' scores.
class LightningModeBlocksLayer : public BaseBlocksLayer {
public:
    using ScoredCallback = std::function<void(engine::Ref*, int)>;

    static constexpr float kSpeedGrowthPerFrame = 0.00066f;
    static constexpr float kMissBlinkDelay = 0.3f;
    static constexpr float kMissBlinkDuration = 1.0f;
    static constexpr int kMissBlinkTimes = 4;
    static constexpr float kBackDuration = 0.5f;

    static LightningModeBlocksLayer* create(int width, int height);

    void onEnter() override;
    void onArcadeGameUpdate(float dt) override;
    void onBlockTouchStarted(BlockNode* block) override;
    void onBlockTouchEnded(BlockNode* block) override;
    bool onBlockTouchCheck(BlockNode* block) override;

    void addBlocks();
    bool addNextBlock();
    void gameOverWithAni(BlockRow* row);
    void setGameScoredCallback(const ScoredCallback& callback) { m_scoredCallback = callback; }

    int getTotalScore() const { return m_totalScore; }
    float getBackDistance() const { return m_backDistance; }

protected:
    // Made by the field base's creation helper.
    friend class BaseBlocksLayer;
    LightningModeBlocksLayer(int width, int height);

private:
    void addScore(int score);
    // The song ran dry and every row has left: the run ends as finished.
    void finishRun();

    float m_backDistance = 0;        // how far below the bottom edge the missed row went, in pixels
    ScoredCallback m_scoredCallback; // told the field and the new total
    int m_totalScore = 0;            // sum of the scores of the played tiles
    SongRowBuilder m_rowBuilder;     // turns the song into rows, looping it, as the song field does
};
