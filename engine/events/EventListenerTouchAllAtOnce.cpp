/*
 * Holds up to four phase handlers, public fields that are filled in after create().
 * checkAvailable() therefore judges the listener as it stands when asked, not when it was built.
 */
#include "engine/events/EventListenerTouchAllAtOnce.h"

#include "engine/base/Log.h"

namespace engine {

const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create()
{
    return createAutoreleased<EventListenerTouchAllAtOnce>();
}

bool EventListenerTouchAllAtOnce::init()
{
    // Touches take their own path through the dispatcher.
    return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

bool EventListenerTouchAllAtOnce::checkAvailable()
{
    // One handler is enough, so the others may still be empty. Calling an empty std::function
    // throws, so each must be tested before its phase is delivered.
    if (!onTouchesBegan && !onTouchesMoved && !onTouchesEnded && !onTouchesCancelled) {
        log::error("events", "an all-at-once touch listener needs at least one handler");
        return false;
    }
    return true;
}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::clone()
{
    // create() takes no handlers, so they are copied one by one; a handler added to the class must
    // be added here too.
    EventListenerTouchAllAtOnce* copy = create();
    copy->onTouchesBegan = onTouchesBegan;
    copy->onTouchesMoved = onTouchesMoved;
    copy->onTouchesEnded = onTouchesEnded;
    copy->onTouchesCancelled = onTouchesCancelled;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
