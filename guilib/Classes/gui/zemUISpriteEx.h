#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"

namespace engine {
class CallFunc;
class Event;
class EventListener;
class Label;
class SpriteFrame;
class Touch;
}

// The toolkit's sprite that behaves as a button: optional pressed frame, scale while pressed,
// a touch sound on a click, and begin-touch and end-touch callbacks. A click is a touch that
// ends inside the touch rectangle without a move event longer than the move tolerance.
class zemUISpriteEx : public engine::Sprite {
public:
    enum TouchType {
        TouchOneByOne = 0, // a one-by-one listener
        TouchAllAtOnce = 1, // an all-at-once listener
    };

    static constexpr float kDefaultScaleStep = 0.2f;
    static constexpr float kScaleDuration = 0.1f;
    static constexpr unsigned int kDefaultMoveTolerance = 30;

    static zemUISpriteEx* create();
    static zemUISpriteEx* create(const std::string& name);
    static zemUISpriteEx* create(const std::string& name, engine::Node* node);
    static zemUISpriteEx* create(const std::string& normal, const std::string& down);
    static zemUISpriteEx* createWithSpriteFrameName(const std::string& name);
    static zemUISpriteEx* createWithSpriteFrame(engine::SpriteFrame* frame);
    static zemUISpriteEx* createWithString(const std::string& text);
    static zemUISpriteEx* createWitNode(engine::Node* node);

    zemUISpriteEx();
    ~zemUISpriteEx() override;

    // The scale the press feedback returns to.
    void setScale(float scale) override;
    void onEnter() override;
    void onExit() override;
    virtual void TouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void TouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual void TouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event);
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual engine::CallFunc* getBeginTouchCallback() { return m_beginTouchCallback.get(); }
    virtual void setBeginTouchCallback(engine::CallFunc* action);
    virtual engine::CallFunc* getEndTouchCallback() { return m_endTouchCallback.get(); }
    virtual void setEndTouchCallback(engine::CallFunc* action);

    void setEnableTouchScale(bool enable) { m_isTouchScale = enable; }
    void setTouchMode(TouchType mode) { m_touchMode = mode; }
    // Extra points to the left (x), below (y), to the right (width) and above (height).
    void setTouchRectAppend(const engine::Rect& append) { m_touchRectAppend = append; }
    void setDownSpriteFrame(const std::string& name) { m_downFrameName = name; }
    void setNormalSpriteFrame(const std::string& name);
    void setString(const std::string& text);
    engine::Label* getStringLabel() const { return m_label; }
    void _initWithString(const std::string& text);
    // Records the grey flags; the grey look uses a grey copy of the texture.
    void setEnableGray(bool enable, bool children);
    void setEnableGrayChildren(bool children) { m_isGrayChildren = children; }
    bool isGray() const { return m_isGray; }
    void setTouchEnable(bool enable);
    void regTouchEvent();
    static bool parentVisible(engine::Node* node);
    // The touch sound of every sprite whose own sound is empty.
    static void setTouchMusic(const std::string& name) { m_touchMusic = name; }

    engine::Rect touchRect() const;

protected:
    bool _onTouchBegin(const engine::Vec2& point);
    void _onTouchMove(const engine::Vec2& current, const engine::Vec2& previous);
    void _onTouchEnd(const engine::Vec2& point);
    engine::EventListener* makeListener();
    void runCallback(engine::CallFunc* action);

    engine::Rect m_touchRectAppend;          // widens the touch area beyond the content size
    engine::Node* m_callbackTarget = nullptr; // the sprite itself
    bool m_isGrayChildren = false;           // recorded only
    engine::RefPtr<engine::CallFunc> m_beginTouchCallback; // run at a press inside
    engine::RefPtr<engine::CallFunc> m_endTouchCallback;   // run at a click
    bool m_isSwallowTouches = true;          // of the one-by-one listener
    int m_touchMode = TouchOneByOne;         // which listener entering the scene registers
    bool m_isTouchScale = false;             // scale up while pressed
    float m_scaleStep = kDefaultScaleStep;   // added to the base scale while pressed
    bool m_isTouchEnabled = true;            // touch handling on
    bool m_isTouchMusic = true;              // touch sound on
    std::string m_ownTouchMusic;             // own touch sound; empty uses the class-wide one
    unsigned int m_moveTolerance = kDefaultMoveTolerance; // per move event, in node-space points
    bool m_isGray = false;                   // grey look on
    bool m_isMoved = false;                  // a move event exceeded the tolerance
    bool m_isInside = false;                 // the touch is inside the touch rectangle
    bool m_isDownFrameShown = false;         // the pressed frame is shown
    bool m_isListenerEnabled = true;         // set by setTouchEnable
    std::string m_normalFrameName;           // frame shown when not pressed
    std::string m_downFrameName;             // frame shown while pressed
    engine::Label* m_label = nullptr;        // text label, a child
    engine::RefPtr<engine::EventListener> m_keptListener; // registered by regTouchEvent
    float m_baseScale = 1.0f;                // the press feedback returns here

private:
    static std::string m_touchMusic;
};
