/*
 * Keeps a list of actions, one entry per event bit, and runs those that match when events are
 * sent. An entry holds either a target with a member function or a plain handler. Alongside, the
 * enabled, highlighted and selected flags are folded into one state, and setting any of them ends
 * in needsLayout so the look can follow.
 */
#include "engine/ui/Control.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/ui/TouchBinding.h"

namespace engine {

Control::Control() = default;

Control::~Control() = default;

bool Control::init()
{
    if (!Node::init())
        return false;
    setEnabled(true);
    return true;
}

void Control::addTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, EventType events)
{
    if (!target || !action) {
        log::error("ui", "Control: a target-action needs both a target and an action; nothing added");
        return;
    }
    // The mask is split into single bits: a value of 5 becomes two entries, for 1 and 4, so either
    // can be removed alone later. Adding the same pair twice makes it run twice.
    for (int i = 0; i < EVENT_TYPE_COUNT; ++i) {
        auto event = static_cast<EventType>(1u << i);
        if (hasEvent(events, event))
            _invocations.push_back({event, target, action, nullptr});
    }
}

void Control::addTargetWithActionForControlEvents(Handler handler, EventType events)
{
    if (!handler) {
        log::error("ui", "Control: an empty handler was given; nothing added");
        return;
    }
    for (int i = 0; i < EVENT_TYPE_COUNT; ++i) {
        auto event = static_cast<EventType>(1u << i);
        if (hasEvent(events, event))
            _invocations.push_back({event, nullptr, nullptr, handler});
    }
}

void Control::removeTargetWithActionForControlEvents(Ref* target, SEL_ControlHandler action, EventType events)
{
    std::vector<Invocation> kept;
    for (const Invocation& inv : _invocations) {
        // A null target or action matches anything. Handler entries have neither, so they go only
        // when both are null; naming a target or an action leaves them in place.
        bool match = hasEvent(events, inv.event) && (!target || inv.target == target) &&
                     (!action || inv.action == action);
        if (!match)
            kept.push_back(inv);
    }
    _invocations.swap(kept);
}

void Control::sendActionsForControlEvents(EventType events)
{
    // The actions may remove the control or change its actions: work on a copy and keep
    // the control alive until the last one has run.
    retain();
    std::vector<Invocation> invocations = _invocations;
    // Events go out from the lowest bit up, and within one event in the order the actions were
    // added.
    for (int i = 0; i < EVENT_TYPE_COUNT; ++i) {
        auto event = static_cast<EventType>(1u << i);
        if (!hasEvent(events, event))
            continue;
        for (const Invocation& inv : invocations) {
            if (inv.event != event)
                continue;
            if (inv.handler)
                inv.handler(this, event);
            else
                (inv.target->*inv.action)(this, event);
        }
    }
    release();
}

void Control::setEnabled(bool enabled)
{
    _enabled = enabled;
    updateState();
}

void Control::setSelected(bool selected)
{
    _selected = selected;
    updateState();
}

void Control::setHighlighted(bool highlighted)
{
    _highlighted = highlighted;
    updateState();
}

// Disabled wins over highlighted, and highlighted over selected. The flags are kept apart, so a
// control selected while disabled turns to SELECTED once enabled, unless it is highlighted.
void Control::updateState()
{
    if (!_enabled)
        _state = State::DISABLED;
    else if (_highlighted)
        _state = State::HIGH_LIGHTED;
    else if (_selected)
        _state = State::SELECTED;
    else
        _state = State::NORMAL;
    needsLayout();
}

void Control::needsLayout()
{
}

bool Control::isTouchInside(const Touch* touch) const
{
    if (!touch)
        return false;
    // The test runs in the control's own space, where its box starts at zero: with a content size
    // of 100 by 40, local (50, 20) is inside and (50, 45) is not.
    Vec2 local = convertToNodeSpace(touch->getLocation());
    return Rect(Vec2::ZERO, _contentSize).containsPoint(local);
}

bool Control::hasVisibleParents() const
{
    return isShownWithAncestors(this);
}

bool Control::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Control::onTouchMoved(Touch*, Event*)
{
}

void Control::onTouchEnded(Touch*, Event*)
{
}

void Control::onTouchCancelled(Touch*, Event*)
{
}

} // namespace engine
