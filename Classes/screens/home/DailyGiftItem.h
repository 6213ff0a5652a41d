#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {
class Ref;
}
class MySprite;

// The daily gift of the home list: an icon, a title, the gold it pays and a claim button.
class DailyGiftItem : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref*)>;
    static constexpr int kShownReward = 50;

    static DailyGiftItem* create(float width, float height);

    virtual float getHeight() const { return m_height; }
    virtual void setHeight(float height) { m_height = height; }
    virtual float getWidth() const { return m_width; }
    virtual void setWidth(float width) { m_width = width; }

    bool init() override;
    void setCallback(const Callback& callback) { m_callback = callback; }
    // Hands the gift itself to the callback, not the button.
    void onClick(engine::Ref* sender);
    void setEnable(bool enable);
    MySprite* getClaimButton() const { return m_claimButton; }

private:
    void initView();

    float m_height = 0.0f;
    float m_width = 0.0f;
    Callback m_callback;
    MySprite* m_claimButton = nullptr;
};
