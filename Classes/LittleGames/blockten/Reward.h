#pragma once

#include "engine/nodes/Sprite.h"

// Which praise a move earns by the lines it cleared at once.
enum REWARDMODE {
    REWARD_GOOD = 0,         // 3 lines
    REWARD_GREAT = 1,        // 4 lines
    REWARD_AMAZING = 2,      // 5 lines
    REWARD_UNBELIEVABLE = 3, // 6 or more
};

// The praise for three or more lines cleared by one move: a word that swells, rises and fades,
// with a short burst behind it and a voice. The board places it and starts it; it removes
// itself when done.
class Reward : public engine::Sprite {
public:
    static constexpr const char* kAnimationName = "reward_ani";
    static constexpr int kBurstFrames = 8;
    static constexpr float kBurstFrameDelay = 0.0625f;
    static constexpr float kEaseRate = 0.8f;

    // Null for a mode outside 0 to 3, or when the word's frame is not loaded.
    static Reward* create(REWARDMODE mode);
    // Null for two lines or fewer.
    static Reward* create(int lines);

    // Starts the show; the praise is already on its parent.
    void play();
    void onPlayEnd(engine::Ref* sender);

    REWARDMODE getMode() const { return m_mode; }

private:
    REWARDMODE m_mode = REWARD_GOOD;
};
