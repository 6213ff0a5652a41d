#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class LayerColor;
class Sprite;
class Touch;
}

// The back button of the selection screens: a coloured rectangle with the text of "back" and
// an arrow left of it. It shows a more opaque rectangle while pressed, runs its callback at
// once on a release inside, and follows language changes.
class BackButton : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static constexpr uint8_t kNormalOpacity = 210;
    static constexpr uint8_t kPressedOpacity = 235;
    static constexpr float kFontSize = 45.0f;
    static constexpr float kArrowGap = 10.0f;
    static constexpr const char* kArrowFrame = "arrow_back.png";
    static constexpr const char* kLanguageNotification = "notify_language";

    static BackButton* create(const Callback& callback, float width, float height, const engine::Color3B& backColor);

    BackButton();
    ~BackButton() override;

    bool init() override;
    void initView();
    void initListener();
    void onLanguageNotified(engine::Ref* sender);

    virtual float getHeight() { return m_height; }
    virtual void setHeight(float height) { m_height = height; }
    virtual float getWidth() { return m_width; }
    virtual void setWidth(float width) { m_width = width; }
    virtual engine::Color3B getBackColor() { return m_backColor; }
    virtual void setBackColor(const engine::Color3B& color) { m_backColor = color; }
    virtual Callback getCallback() { return m_callback; }
    virtual void setCallback(const Callback& callback) { m_callback = callback; }

    engine::LayerColor* getNormalRect() const { return m_normalRect; }
    engine::LayerColor* getPressedRect() const { return m_pressedRect; }
    engine::Label* getLabel() const { return m_label; }
    engine::Sprite* getArrow() const { return m_arrow; }

private:
    bool inside(engine::Touch* touch) const;
    void showPressed(bool pressed);
    void placeArrow();

    float m_height = 0.0f;              // content height
    float m_width = 0.0f;               // content width
    engine::Color3B m_backColor;        // colour of both rectangles
    Callback m_callback;                // run on a click with the button as the sender
    engine::LayerColor* m_normalRect = nullptr;  // shown while not pressed
    engine::LayerColor* m_pressedRect = nullptr; // shown while pressed
    bool m_pressCancelled = false;      // the finger left the button
    engine::Label* m_label = nullptr;   // the text of "back"
    engine::Sprite* m_arrow = nullptr;  // the back arrow
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
