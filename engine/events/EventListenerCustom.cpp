/*
 * Turns an event name into a listener ID, so the lambda can cast and forward the event without
 * comparing names itself.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback)
{
    return createAutoreleased<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const Callback& callback)
{
    // An empty name fails at once, whereas an empty callback passes init() and is reported only by
    // checkAvailable().
    if (eventName.empty()) {
        log::error("events", "a custom listener needs an event name");
        return false;
    }
    _onCustomEvent = callback;
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (_onCustomEvent)
            _onCustomEvent(static_cast<EventCustom*>(event));
    });
}

bool EventListenerCustom::checkAvailable()
{
    if (!_onCustomEvent) {
        log::error("events", "the custom listener for '%s' needs a callback", getListenerID().c_str());
        return false;
    }
    return true;
}

EventListenerCustom* EventListenerCustom::clone()
{
    // The listener ID is the event name unchanged, so it can go straight back into create().
    EventListenerCustom* copy = create(getListenerID(), _onCustomEvent);
    if (copy)
        copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
