/*
 * Connects wheel turns to the listeners registered under LISTENER_ID. init() stores the handler in
 * the listener and hands the base class no callback, so a turn reaches a handler through the
 * static dispatch(), which reads it from each visited listener.
 */
#include "engine/events/EventListenerMouseWheel.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

const EventListener::ListenerID EventListenerMouseWheel::LISTENER_ID = "__mouse_wheel";

EventListenerMouseWheel* EventListenerMouseWheel::create(const Callback& callback)
{
    return createAutoreleased<EventListenerMouseWheel>(callback);
}

bool EventListenerMouseWheel::init(const Callback& callback)
{
    _onWheel = callback;
    // A turn is no event object: dispatch() visits these listeners and calls the handler.
    return EventListener::init(Type::MOUSE_WHEEL, LISTENER_ID, nullptr);
}

bool EventListenerMouseWheel::dispatch(EventDispatcher* dispatcher, const Vec2& location, const Vec2& notches)
{
    if (dispatcher == nullptr)
        return false;
    bool taken = false;
    // Returning false from the visitor ends the visit. With three listeners of which the second
    // returns true, `taken` goes false, true, and the third is not asked. An empty handler counts
    // as not taking the turn.
    dispatcher->visitListeners(LISTENER_ID, [&](EventListener* listener) {
        // The cast relies on LISTENER_ID being used by this class alone.
        auto* wheel = static_cast<EventListenerMouseWheel*>(listener);
        taken = wheel->_onWheel && wheel->_onWheel(location, notches);
        return !taken;
    });
    return taken;
}

bool EventListenerMouseWheel::checkAvailable()
{
    if (!_onWheel) {
        log::error("events", "a mouse wheel listener needs a callback");
        return false;
    }
    return true;
}

EventListenerMouseWheel* EventListenerMouseWheel::clone()
{
    EventListenerMouseWheel* copy = create(_onWheel);
    if (copy)
        copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
