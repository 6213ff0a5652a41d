#pragma once

#include "LittleGames/huan/BasicLayer.h"
#include "engine/math/Vec2.h"

namespace engine {
class Label;
class Scale9Sprite;
}

// The ring game's score bar: the power display, a counter of the power pickups taken toward
// the next growth of the runner's ring ("n:4"), shown and hidden by the ring layer.
class ItemLayer : public BasicLayer {
public:
    static constexpr int kPowerToGrow = 4;         // pickups that grow the ring
    static constexpr float kHideDelay = 0.5f;      // seconds before the fade
    static constexpr float kHideFade = 0.5f;       // seconds of the fade
    static constexpr int kGlyphWidth = 20;         // "img/shuzi.png" cells
    static constexpr int kGlyphHeight = 33;
    static constexpr float kBarHeight = 52.0f;
    static constexpr const char* kDigits = "img/shuzi.png"; // glyphs from '0'; ':' follows '9'
    static constexpr const char* kBarFrame = "shouye_heitiao.png";
    static constexpr const char* kPowerIcon = "#youxijiemian_2_2.png";

    CREATE_FUNC(ItemLayer);

    ItemLayer() = default;
    ~ItemLayer() override;

    bool init() override;

    virtual int getPowerSpNum();
    // Stores the count; the label keeps its text until updateCurPowerLabel.
    virtual void setPowerSpNum(int count);

    void initData();
    void initView();
    void updateCurPowerLabel();
    void showPowerBg();
    void hidePowerBg();
    // Stars are not counted on this bar.
    void addStar(const engine::Vec2& point);
    void updateCurStarLabel();

    engine::Scale9Sprite* getPowerBg() const { return m_powerBg; }
    engine::Label* getPowerLabel() const { return m_powerLabel; }

private:
    int m_powerSpNum = 0;                     // power pickups since the bar was last hidden
    engine::Scale9Sprite* m_powerBg = nullptr; // child: holds the icon and the label
    engine::Label* m_powerLabel = nullptr;    // character-map label, child of the bar
};
