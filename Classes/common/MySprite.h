#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Touch;
}

// Press feedback of an image button.
enum EClickEffect {
    ClickEffectNone = 0,   // nothing
    ClickEffectGray = 1,   // grey tint while pressed
    ClickEffectShrink = 2, // shrink to 0.95 of the scale
    ClickEffectGrow = 3,   // grow to 1.05 of the scale
};

// The game's image button: claims a touch that starts inside it and runs its click callback
// 0.05 s after a release inside. Leaving it cancels the click, and so does a vertical drag of
// more than 5 points when it does not swallow touches.
class MySprite : public engine::Sprite {
public:
    using ClickCallback = std::function<void(engine::Ref*)>;
    using TouchOnCallback = std::function<void(const engine::Vec2&)>;

    static constexpr float kActivateDelay = 0.05f;
    static constexpr float kEffectDuration = 0.05f;
    static constexpr float kShrinkFactor = 0.95f;
    static constexpr float kGrowFactor = 1.05f;
    static constexpr float kDragCancelDistance = 5.0f;
    static const engine::Color3B kPressedGray;

    static MySprite* create(const char* file, const ClickCallback& callback, EClickEffect effect);
    static MySprite* createWithSpriteFrameName(const std::string& frameName, const ClickCallback& callback,
                                               EClickEffect effect);

    MySprite() = default;
    ~MySprite() override;

    using engine::Sprite::init;
    // Loads the image into the sprite whatever the outcome of that load.
    virtual bool init(const char* file);
    bool initFrameName(const std::string& name);
    bool initWithCallback(const ClickCallback& callback);
    void initListener();

    // A hidden button is a disabled one, and showing it enables it.
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void selected() { m_selected = true; }
    void unselected() { m_selected = false; }
    bool isSelected() const { return m_selected; }
    void setCallback(const ClickCallback& callback) { m_callback = callback; }
    void setTouchOnCallback(const TouchOnCallback& callback) { m_touchOnCallback = callback; }
    void setCalledBegin() { m_calledBegin = true; }
    void setAudioShowForcily(bool on) { m_audioShow = on; }
    void setAudioHideForcily(bool on) { m_audioHide = on; }
    void setIsSwallowTouch(bool swallow);
    // The button's box in its parent's coordinates.
    engine::Rect rect() const;
    void activate(float dt);
    void restoreOrigin();
    virtual EClickEffect getClickEffect() { return m_clickEffect; }
    virtual void setClickEffect(EClickEffect effect) { m_clickEffect = effect; }

protected:
    bool onPress(engine::Touch* touch);
    void onMove(engine::Touch* touch);
    void onRelease(engine::Touch* touch);
    bool containsLocal(const engine::Vec2& point) const;

    EClickEffect m_clickEffect = ClickEffectNone; // press feedback
    bool m_selected = false;       // stored only
    bool m_enabled = false;        // a disabled button declines every press
    bool m_calledBegin = false;    // fire on press instead of on release
    bool m_audioShow = false;      // stored only
    bool m_audioHide = false;      // stored only
    bool m_pressCancelled = false; // the finger left, or dragged; stays until the next press
    float m_savedScale = 1.0f;     // the scale at the press, for effects 2 and 3
    engine::Vec2 m_pressPosition;  // in the button's own coordinates
    bool m_swallowTouch = true;    // whether the listener swallows the touch
    ClickCallback m_callback;      // run with the button as the sender
    TouchOnCallback m_touchOnCallback; // run at the press with the world location
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener; // while in the running scene
};

// A button from a sprite-frame name, else from an image file; null for an empty name.
MySprite* zem_CreateMySprite(const std::string& name, const MySprite::ClickCallback& callback);
