/*
 * Declares a list entry that create() configures and init() lays out once. The setters only store
 * their value, so a new size, icon, title or arrow flag given after creation does not change what
 * is already on screen.
 */
#pragma once

#include <functional>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Ref;
class Sprite;
class Touch;
}

// A wide entry of the home list: icon, title and an optional arrow. Its touches do not
// swallow, so a drag across it still scrolls the list.
class HomeSelectItem : public engine::Node {
public:
    using Callback = std::function<void(engine::Ref*)>;
    // Multiplies the scale the entry has when the press begins.
    static constexpr float kPressFactor = 0.95f;
    static constexpr float kPressTime = 0.05f;
    static constexpr float kActivateDelay = 0.05f;
    // Vertical travel, in the entry's own coordinates, above which a press is taken for a drag;
    // exactly 5 still counts as a press.
    static constexpr float kDragCancel = 5.0f;

    // Icon and title are both required.
    static HomeSelectItem* create(engine::Sprite* icon, engine::Label* title, float width, float height,
                                  const Callback& callback, bool hasArrow);

    virtual engine::Sprite* getIcon() const { return m_icon; }
    virtual void setIcon(engine::Sprite* icon) { m_icon = icon; }
    virtual engine::Label* getTitle() const { return m_title; }
    virtual void setTitle(engine::Label* title) { m_title = title; }
    virtual bool getHasArrow() const { return m_hasArrow; }
    virtual void setHasArrow(bool hasArrow) { m_hasArrow = hasArrow; }
    virtual const Callback& getCallback() const { return m_callback; }
    // The callback is read when the entry activates, so replacing one with another takes effect at
    // once. The first has to be set before init().
    virtual void setCallback(const Callback& callback) { m_callback = callback; }
    virtual float getHeight() const { return m_height; }
    virtual void setHeight(float height) { m_height = height; }
    virtual float getWidth() const { return m_width; }
    virtual void setWidth(float width) { m_width = width; }

    bool init() override;
    // Has the signature the scheduler expects. A direct call skips the press animation and the
    // delay.
    void activate(float dt);

private:
    void initView();
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    bool contains(const engine::Vec2& point) const;
    void cancelPress();

    engine::Sprite* m_icon = nullptr;
    engine::Label* m_title = nullptr;
    bool m_hasArrow = false;
    Callback m_callback;
    float m_height = 0.0f;
    float m_width = 0.0f;
    // In node coordinates; only y is compared later.
    engine::Vec2 m_touchStart;
    float m_pressScale = 1.0f;
    // Cleared by each accepted touch; once set, further moves and the release are ignored.
    bool m_pressCancelled = false;
};
