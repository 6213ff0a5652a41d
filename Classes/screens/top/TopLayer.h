#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Label;
class Sprite;
}
class LevelProgressBar;

// The strip across the top of the menu screens: the gold panel on the right and the level bar
// left of it. It reads gold and level only when built and in updateView.
class TopLayer : public engine::Node {
public:
    static constexpr const char* kBackground = "img/home_top_bg.png";
    static constexpr const char* kGoldPanelFrame = "level_progress/back.png";
    static constexpr const char* kGoldIcon = "home_top_gold.png";
    static constexpr const char* kGoldDigits = "img/number/home_top_diamond_gold.png";
    static constexpr int kGoldDigitWidth = 17;
    static constexpr int kGoldDigitHeight = 27;
    static constexpr const char* kGainDigits = "img/number/person_info_ads.png";
    static constexpr int kGainDigitWidth = 26;
    static constexpr int kGainDigitHeight = 32;
    static constexpr const char* kGainEffect = "audio/bonus_diamond.mp3";
    static constexpr float kGoldLabelScale = 0.9f;
    static constexpr float kGainLabelScale = 0.5f;
    static constexpr float kGainRise = 10.0f;
    static constexpr int kGainZOrder = 2;

    static TopLayer* create();

    bool init() override;
    void initView();
    void updateView();
    // Does not change the gold label's text: callers call updateView first.
    void addGoldAni(int amount);

    engine::Label* getGoldLabel() const { return m_goldLabel; }
    LevelProgressBar* getLevelBar() const { return m_levelBar; }

private:
    float m_halfHeight = 0.0f;
    engine::Sprite* m_goldIcon = nullptr;
    engine::Label* m_goldLabel = nullptr;
    LevelProgressBar* m_levelBar = nullptr;
};
