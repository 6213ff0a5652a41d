/*
 * Routes key events to two public handlers that the owner assigns after create(). The lambda looks
 * them up at delivery, so init() needs no arguments.
 */
#include "engine/events/EventListenerKeyboard.h"

#include "engine/base/Log.h"
#include "engine/events/EventKeyboard.h"

namespace engine {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create()
{
    return createAutoreleased<EventListenerKeyboard>();
}

bool EventListenerKeyboard::init()
{
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* keyEvent = static_cast<EventKeyboard*>(event);
        // With only onKeyPressed set, a release selects the empty onKeyReleased and the event is
        // passed over.
        const auto& handler = keyEvent->isPressed() ? onKeyPressed : onKeyReleased;
        if (handler)
            handler(keyEvent->getKeyCode(), event);
    });
}

bool EventListenerKeyboard::checkAvailable()
{
    if (!onKeyPressed && !onKeyReleased) {
        log::error("events", "a keyboard listener needs onKeyPressed or onKeyReleased");
        return false;
    }
    return true;
}

EventListenerKeyboard* EventListenerKeyboard::clone()
{
    // The handlers are not arguments of create(), so each is copied by hand; a handler field added
    // later must be copied here too.
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
