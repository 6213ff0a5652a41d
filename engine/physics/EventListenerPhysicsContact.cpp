#include "engine/physics/EventListenerPhysicsContact.h"

namespace engine {

EventListenerPhysicsContact* EventListenerPhysicsContact::create()
{
    return createAutoreleased<EventListenerPhysicsContact>();
}

} // namespace engine
