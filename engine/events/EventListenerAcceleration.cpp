/*
 * Adapts the generic event callback of the base class to a typed acceleration handler. init()
 * keeps the handler and passes the base a lambda, which takes the reading out of the event and
 * hands it on.
 */
#include "engine/events/EventListenerAcceleration.h"

#include "engine/base/Log.h"
#include "engine/events/EventAcceleration.h"

namespace engine {

const EventListener::ListenerID EventListenerAcceleration::LISTENER_ID = "__acceleration";

EventListenerAcceleration* EventListenerAcceleration::create(const Callback& callback)
{
    return createAutoreleased<EventListenerAcceleration>(callback);
}

bool EventListenerAcceleration::init(const Callback& callback)
{
    _onAccelerationEvent = callback;
    // The lambda captures this object, so it must not be shared with another listener; clone()
    // goes through create() to get a lambda bound to the copy.
    return EventListener::init(Type::ACCELERATION, LISTENER_ID, [this](Event* event) {
        // A copy, so that the handler may change the reading without changing it for the next listener.
        Acceleration value = static_cast<EventAcceleration*>(event)->getAcceleration();
        if (_onAccelerationEvent)
            _onAccelerationEvent(&value, event);
    });
}

bool EventListenerAcceleration::checkAvailable()
{
    if (!_onAccelerationEvent) {
        log::error("events", "an acceleration listener needs a callback");
        return false;
    }
    return true;
}

EventListenerAcceleration* EventListenerAcceleration::clone()
{
    EventListenerAcceleration* copy = create(_onAccelerationEvent);
    if (copy)
        copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
