#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

// The base of touch controls: an enabled, selected and highlighted state, and target-actions
// run for control events.
class Control : public Node {
public:
    // Control events; several may be or-ed together when registering.
    enum class EventType : unsigned int {
        TOUCH_DOWN = 1 << 0,        // a finger went down inside
        DRAG_INSIDE = 1 << 1,       // it moved while inside
        DRAG_OUTSIDE = 1 << 2,      // it moved while outside
        DRAG_ENTER = 1 << 3,        // it moved from outside to inside
        DRAG_EXIT = 1 << 4,         // it moved from inside to outside
        TOUCH_UP_INSIDE = 1 << 5,   // it lifted inside
        TOUCH_UP_OUTSIDE = 1 << 6,  // it lifted outside
        TOUCH_CANCEL = 1 << 7,      // the system took the touch away
        VALUE_CHANGED = 1 << 8,     // the control's value changed
    };
    static constexpr int EVENT_TYPE_COUNT = 9;

    enum class State { NORMAL, HIGH_LIGHTED, DISABLED, SELECTED };

    using SEL_ControlHandler = void (Ref::*)(Ref* sender, EventType event);
    using Handler = std::function<void(Ref* sender, EventType event)>;

    bool init() override;
    ~Control() override;

    // The target is not retained: it removes its actions before it goes.
    void addTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, EventType events);
    void addTargetWithActionForControlEvents(Handler handler, EventType events);
    // A null target with a null action removes every action for the events.
    void removeTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, EventType events);
    // Runs the actions of each event in the set, in the order they were added.
    virtual void sendActionsForControlEvents(EventType events);

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    virtual void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }
    State getState() const { return _state; }

    // Inside the control's own rectangle, in its own space.
    virtual bool isTouchInside(const Touch* touch) const;
    // Every ancestor is visible, and so is the control.
    bool hasVisibleParents() const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    Control();

protected:
    // Shows the current state; subclasses arrange their parts here.
    virtual void needsLayout();
    void updateState();

    bool _enabled = true;
    bool _selected = false;
    bool _highlighted = false;
    State _state = State::NORMAL;

private:
    struct Invocation {
        EventType event;
        Ref* target;                  // not retained; null for a function
        SEL_ControlHandler action;    // null for a function
        Handler handler;
    };
    std::vector<Invocation> _invocations;
};

inline Control::EventType operator|(Control::EventType a, Control::EventType b)
{
    return static_cast<Control::EventType>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}

inline bool hasEvent(Control::EventType set, Control::EventType event)
{
    return (static_cast<unsigned int>(set) & static_cast<unsigned int>(event)) != 0;
}

} // namespace engine

#define control_selector(_SELECTOR) static_cast<::engine::Control::SEL_ControlHandler>(&_SELECTOR)
