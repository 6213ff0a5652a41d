#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/LayerColor.h"

namespace engine {
class Action;
class Event;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Scale9Sprite;
class Touch;
}

// The toolkit's modal dialog: a full-window layer that dims the screen, a nine-slice
// background in the middle that pops open and shrinks closed, and every touch claimed while
// it is visible.
class zemUIDialog : public engine::LayerColor {
public:
    static constexpr int kDefaultZOrder = 500;
    static constexpr float kDefaultPopOvershoot = 0.05f;
    static constexpr float kOpenDuration = 0.15f;
    static constexpr float kSettleDuration = 0.1f;
    static constexpr float kCloseDuration = 0.2f;
    static constexpr float kCloseShrink = 0.1f;
    static constexpr float kOpenStartShrink = 0.05f;

    zemUIDialog();
    ~zemUIDialog() override;

    // The dim colour and the background; an empty name gives an empty background.
    bool initWithBackground(const std::string& name, const engine::Color4B& dim);
    void setBackgroundSize(float width, float height);
    // Takes effect at the next show.
    void setBgColor(const engine::Color4B& color) { m_dimColor = color; }
    engine::Scale9Sprite* getBackground() const { return m_background; }

    // Moves the background when there is one, else the dialog.
    void setPosition(const engine::Vec2& position) override;
    const engine::Vec2& getPosition() const;
    void onEnter() override;
    void onExit() override;
    // Claims a touch exactly when the dialog is visible.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    // Hides the dialog when close on touch is set.
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Adds the dialog to the parent (the running scene when null) and opens it.
    virtual void show(engine::Node* parent);
    virtual void hide();
    virtual engine::Action* getShowAct() { return m_showAct.get(); }
    virtual void setShowAct(engine::Action* action);
    virtual engine::Action* getHideAct() { return m_hideAct.get(); }
    virtual void setHideAct(engine::Action* action);
    virtual void onHideActionEnd();

    bool m_isCloseOnTouch = false;     // a touch that ends on the dialog hides it
    bool m_isCleanupOnHide = false;    // the clean-up flag of the removal on close
    bool m_isPopAnimation = true;      // open and close by scaling the background
    float m_baseScale = 1.0f;          // the background's resting scale
    int m_zOrder = kDefaultZOrder;     // under the parent
    float m_popOvershoot = kDefaultPopOvershoot; // how far opening overshoots the base scale

protected:
    void removeSelf();

    engine::RefPtr<engine::Action> m_showAct;     // a custom opening
    engine::RefPtr<engine::Action> m_hideAct;     // a custom closing
    engine::Scale9Sprite* m_background = nullptr; // a child
    engine::Node* m_parent = nullptr;             // where show put the dialog
    engine::Color4B m_dimColor{0, 0, 0, 170};     // colour of the layer
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
