#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {
class Label;
class Scale9Sprite;
}

// The player's level in a number badge, and beside it a bar whose fill grows with the plays
// counted in the current level. It reads both through PlayerLevelSource.
class LevelProgressBar : public engine::Sprite {
public:
    static constexpr float kMinFillWidth = 24.0f;
    static constexpr int kGlyphWidth = 18;
    static constexpr int kGlyphHeight = 25;
    static constexpr const char* kBadgeFrame = "level_progress/num_bg.png";
    static constexpr const char* kDigitAtlas = "img/number/level_progress.png";
    static constexpr const char* kTrackFrame = "level_progress/back.png";
    static constexpr const char* kFillFrame = "level_progress/front.png";

    static LevelProgressBar* create();
    bool init() override;

    void initView();
    // Shows the current level and its percentage.
    void updateView();
    virtual int getPercentage() { return m_percentage; }
    // Not clamped: above 100 the fill grows past the track.
    virtual void setPercentage(int percentage);

    // The plays of the level in per cent, truncated. At the top level nothing is needed to
    // go up, and the bar shows full instead of dividing by zero.
    static int levelPercentage(int playedTimes, int needTimes);

    engine::Label* getLevelLabel() const { return m_levelLabel; }
    engine::Scale9Sprite* getFill() const { return m_fill; }
    float getMaxFillWidth() const { return m_maxFillWidth; }

private:
    int m_percentage = 0;                    // last value set, 0 to 100
    engine::Label* m_levelLabel = nullptr;   // the level in digits, a child of the badge
    engine::Scale9Sprite* m_fill = nullptr;  // the filled part of the bar
    float m_minFillWidth = kMinFillWidth;    // fill width at 0 per cent
    float m_maxFillWidth = 0.0f;             // fill width at 100 per cent: the track's width
};
