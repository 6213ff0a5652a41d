#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// The base of the UI widgets: a touchable node, anchored at its centre, that reports its
// touches (began, moved, ended, canceled) and clicks (a release inside) to listeners. A
// pressed widget shows its pressed look; a disabled one ignores touches and shows its
// disabled look.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    // Where a widget's images come from: image files, or frames of the sprite-frame cache.
    enum class TextureResType { LOCAL = 0, PLIST = 1 };
    enum class BrightStyle { NONE = -1, NORMAL, HIGHLIGHT };

    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    void addTouchEventListener(TouchEventCallback callback) { _touchEventCallback = std::move(callback); }
    // Runs when a finger that went down on the widget lifts while still on it.
    void addClickEventListener(ClickCallback callback) { _clickEventCallback = std::move(callback); }

    // A disabled widget takes no touches and looks disabled (unless made bright again).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Bright is the normal look; not bright is the disabled look.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    // Pressed: a finger is down on the widget and has not left it.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    // Off by default; a widget that takes touches swallows them unless told otherwise.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }

    // Inside the widget's rectangle, in its own space.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isVisibleInScene() const;
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // A finger held while the widget leaves the stage never reports its end: forget it.
    void onExit() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    Widget();

protected:
    // The look of each state; subclasses swap their images here.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

private:
    void showState();
    void sendTouchEvent(TouchEventType type);

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    BrightStyle _brightStyle = BrightStyle::NONE;
    int _touchId = -1;                    // the finger that pressed it, -1 when none
    Vec2 _touchBeganPosition;             // world
    Vec2 _touchMovePosition;              // world
    Vec2 _touchEndPosition;               // world
    EventListenerTouchOneByOne* _touchListener = nullptr;  // retained while registered
    TouchEventCallback _touchEventCallback;
    ClickCallback _clickEventCallback;
};

} // namespace engine
