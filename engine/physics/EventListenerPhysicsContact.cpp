/*
 * Builds the listener that carries the game's contact handlers, checks that at least one is set,
 * and copies it on request.
 */
#include "engine/physics/EventListenerPhysicsContact.h"

#include "engine/base/Log.h"

namespace engine {

const EventListener::ListenerID EventListenerPhysicsContact::LISTENER_ID = "__physics_contact";

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    return createAutoreleased<EventListenerPhysicsContact>();
}

bool EventListenerPhysicsContact::init()
{
    // Contacts are not events: the world visits these listeners itself and calls the handlers.
    return EventListener::init(Type::PHYSICS_CONTACT, LISTENER_ID, nullptr);
}

// One handler of any kind is enough; with none set it logs and returns false.
bool EventListenerPhysicsContact::checkAvailable()
{
    if (!onContactBegin && !onContactPreSolve && !onContactPostSolve && !onContactSeparate) {
        log::error("physics", "a physics contact listener needs at least one handler");
        return false;
    }
    return true;
}

EventListenerPhysicsContact* EventListenerPhysicsContact::clone()
{
    EventListenerPhysicsContact* copy = create();
    copy->onContactBegin = onContactBegin;
    copy->onContactPreSolve = onContactPreSolve;
    copy->onContactPostSolve = onContactPostSolve;
    copy->onContactSeparate = onContactSeparate;
    // The enabled state belongs to the base class, so it is carried over separately from the
    // handlers.
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
