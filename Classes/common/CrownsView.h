#pragma once

#include "engine/nodes/Sprite.h"

namespace engine {
class SpriteFrame;
}

// A song's crowns: three slots laid out from the left edge, of which the first n show the
// earned crown. Slots not earned show the disabled picture, or are hidden when there is none,
// and then the width shrinks to the earned crowns.
class CrownsView : public engine::Sprite {
public:
    static constexpr int kCrownSlots = 3;
    static constexpr float kDefaultSpacing = 10.0f;

    // A null disabled frame hides the slots not earned.
    static CrownsView* create(engine::SpriteFrame* enabled, engine::SpriteFrame* disabled, int count);

    // Fading the view fades its crowns.
    void setOpacity(uint8_t opacity) override;
    bool init() override;

    virtual engine::SpriteFrame* getDisableCrown() { return m_disableCrown; }
    virtual void setDisableCrown(engine::SpriteFrame* frame) { m_disableCrown = frame; }
    virtual engine::SpriteFrame* getEnableCrown() { return m_enableCrown; }
    virtual void setEnableCrown(engine::SpriteFrame* frame) { m_enableCrown = frame; }
    virtual bool getIsDisableCrownShow() { return m_isDisableCrownShow; }
    virtual void setIsDisableCrownShow(bool show) { m_isDisableCrownShow = show; }
    virtual int getEnableCrownCount() { return m_enableCrownCount; }
    virtual void setEnableCrownCount(int count) { m_enableCrownCount = count; }

    void intView();
    void updateCrownView(int n);

    engine::Sprite* getCrown(int i) const { return i >= 0 && i < kCrownSlots ? m_crowns[i] : nullptr; }

private:
    float slotCentreX(int i) const;

    engine::SpriteFrame* m_disableCrown = nullptr; // picture of a slot not earned; kept by the frame cache
    engine::SpriteFrame* m_enableCrown = nullptr;  // picture of an earned crown; kept by the frame cache
    bool m_isDisableCrownShow = true; // slots not earned show the disabled picture, else are hidden
    int m_enableCrownCount = 0;       // earned crowns shown
    float m_crownWidth = 0.0f;        // untrimmed width of the enabled frame
    float m_crownHeight = 0.0f;       // untrimmed height of the enabled frame
    float m_spacing = kDefaultSpacing; // gap added to each slot's width
    engine::Sprite* m_crowns[kCrownSlots] = {}; // the slots, children of the view
};
