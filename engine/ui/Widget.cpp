/*
 * Turns the touches of one finger into pressed, normal and disabled looks and into listener calls.
 * setTouchEnabled registers the handlers; onTouchBegan claims a finger by storing its id in
 * _touchId, and the later handlers ignore other fingers until the id is -1 again. The highlight
 * and the bright flag together decide which of the subclass look hooks runs.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/ui/TouchBinding.h"

namespace engine {

Widget* Widget::create()
{
    return createAutoreleased<Widget>();
}

Widget::Widget() = default;

Widget::~Widget()
{
    // The widget holds its own reference to the listener, so it unregisters it before giving that
    // reference up.
    if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
    }
}

bool Widget::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setBright(true);
    return true;
}

// ---- state ----

void Widget::setEnabled(bool enabled)
{
    // A finger already down stays claimed; if the widget is still disabled when it lifts,
    // onTouchEnded reports CANCELED and no click.
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (_bright) {
        // NONE defeats the early return in setBrightStyle. Without it, a widget whose style was
        // NORMAL before it was disabled would keep the disabled look.
        _brightStyle = BrightStyle::NONE;
        setBrightStyle(BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (_brightStyle == style)
        return;
    _brightStyle = style;
    if (style == BrightStyle::HIGHLIGHT)
        onPressStateChangedToPressed();
    else if (style == BrightStyle::NORMAL)
        onPressStateChangedToNormal();
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    showState();
}

void Widget::showState()
{
    // The disabled look wins over the highlight, so a press on a widget that is not bright changes
    // _highlighted but not its appearance.
    if (!_bright)
        onPressStateChangedToDisabled();
    else
        setBrightStyle(_highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

void Widget::setTouchEnabled(bool enabled)
{
    if (_touchEnabled == enabled)
        return;
    _touchEnabled = enabled;
    if (enabled) {
        _touchListener = bindTouchHandlers(this, _swallowTouches);
        _touchListener->retain();
    } else if (_touchListener) {
        getEventDispatcher()->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
        // A finger still down would otherwise keep _touchId taken, and onTouchBegan would refuse
        // later touches once the widget is enabled again.
        _touchId = -1;
        setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    _swallowTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, _contentSize).containsPoint(local);
}

bool Widget::isVisibleInScene() const
{
    return isShownWithAncestors(this);
}

// ---- touch ----

void Widget::onExit()
{
    _touchId = -1;
    setHighlighted(false);
    Node::onExit();
}

void Widget::sendTouchEvent(TouchEventType type)
{
    if (!_touchEventCallback)
        return;
    // The listener may remove the widget; it stays alive until the call returns.
    retain();
    _touchEventCallback(this, type);
    release();
}

bool Widget::onTouchBegan(Touch* touch, Event*)
{
    if (!touch || _touchId != -1 || !_enabled || !_touchEnabled || !isVisibleInScene() ||
        !hitTest(touch->getLocation()))
        return false;
    _touchId = touch->getId();
    _touchBeganPosition = touch->getLocation();
    setHighlighted(true);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    _touchMovePosition = touch->getLocation();
    // Sliding off the widget clears the highlight and sliding back on restores it, so leaving does
    // not by itself lose the click.
    setHighlighted(hitTest(_touchMovePosition));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    // The finger is freed before a listener runs, so the callbacks find the widget ready for a new
    // touch.
    _touchId = -1;
    _touchEndPosition = touch->getLocation();
    // Still pressed means the finger lifted on the widget: that is a click.
    bool click = _highlighted && _enabled && hitTest(_touchEndPosition);
    // Comes after click is worked out, because click reads the highlight that this clears.
    setHighlighted(false);
    if (!click) {
        sendTouchEvent(TouchEventType::CANCELED);
        return;
    }
    // Spans both callbacks: the ENDED listener may drop the last other reference, and
    // _clickEventCallback is read after it returns.
    retain();
    sendTouchEvent(TouchEventType::ENDED);
    if (_clickEventCallback)
        _clickEventCallback(this);
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event*)
{
    if (!touch || touch->getId() != _touchId)
        return;
    _touchId = -1;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

} // namespace engine
