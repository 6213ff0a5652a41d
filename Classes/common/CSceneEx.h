#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class LayerColor;
class Touch;
}

// The scene base of the game's screens: the back and menu keys, an optional swallowing touch
// listener that forwards to virtual hooks, an optional background colour layer, a resource-name
// list and an active flag. Its listeners exist only while it is on the stage, so only the
// running scene hears keys and touches.
class CSceneEx : public engine::Scene {
public:
    static constexpr int kKeyBack = 6;
    static constexpr int kKeyMenu = 15;
    static constexpr int kBgColorZOrder = -2;
    static constexpr int kTopTouchZOrder = INT_MIN;

    CSceneEx();
    ~CSceneEx() override;

    void onEnter() override;
    void onExit() override;

    // Key releases: the back key calls onkeyBack, the menu key onKeyMenu; others are ignored.
    virtual void onKeyReleased(int keyCode, engine::Event* event);
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool top_touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void top_touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void top_touchEnded(engine::Touch* touch, engine::Event* event);
    // Derived scenes build their views here.
    virtual void initUI();
    virtual std::vector<std::string>& getResources();
    // Ends the program.
    virtual void end();
    virtual bool getIsActive();
    virtual void setIsActive(bool active);
    // Pops this scene.
    virtual void onkeyBack();
    virtual void onKeyMenu();

    // Without a layer, adds one of the colour at z-order -2; with one, changes its red, green
    // and blue and keeps its opacity.
    void setSceneBgColor(const engine::Color4B& color);
    void removeBgColor();
    // For scenes constructed afterwards.
    static void setEnableBgColor(bool enable);
    // Takes effect the next time the scene enters the stage.
    void setEnableTouch(bool enable);

protected:
    bool m_isTouchEnabled = false;    // entering the stage registers the touch listener
    bool m_isTopTouchEnabled = false; // entering the stage adds the top-touch node and its listener
    bool m_isActive = false;          // true from entering the stage until leaving it
    std::vector<std::string> m_resources;  // resource names a derived scene may keep
    engine::LayerColor* m_bgLayer = nullptr;  // the background colour layer, a child; or none
    engine::RefPtr<engine::EventListenerKeyboard> m_keyboardListener;     // while on the stage
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_touchListener;   // while on the stage, touch enabled
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_topTouchListener; // while on the stage, top touch enabled

private:
    static bool m_isEnableBgColor;
    // Made once: adding a fresh node at every entry would pile them up.
    engine::Node* m_topTouchNode = nullptr;
};
