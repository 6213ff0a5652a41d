#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

// The game's handlers for the contacts of the physics world on the stage. Register it with the
// event dispatcher, bound to a node (asked topmost node first, only while the node is on the
// stage and not paused) or with a fixed priority. Contacts are reported only for pairs whose
// contact-test masks meet; unset handlers are skipped.
class EventListenerPhysicsContact : public EventListener {
public:
    static const ListenerID LISTENER_ID;

    static EventListenerPhysicsContact* create();
    bool init();

    // At least one handler must be set.
    bool checkAvailable() override;
    EventListenerPhysicsContact* clone() override;

    // When two shapes first touch. False refuses the pair: it passes through until the
    // shapes have parted. Every listener hears of the pair; any one of them may refuse it.
    std::function<bool(PhysicsContact& contact)> onContactBegin;
    // Each step while they touch and collide, before the solver. False skips this step.
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    // Each step while they touch and collide, after the solver.
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    // When they part during a step (not when a body leaves the world).
    std::function<void(PhysicsContact& contact)> onContactSeparate;

    // Public so that the create pattern can construct; prefer create().
    EventListenerPhysicsContact() = default;
};

} // namespace engine
