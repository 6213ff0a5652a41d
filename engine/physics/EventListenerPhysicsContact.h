#pragma once

#include <functional>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsContact.h"

namespace engine {

// The game's handlers for contacts of a physics world; unset handlers are skipped. Contacts
// are reported only for pairs whose contact-test masks meet.
class EventListenerPhysicsContact : public Ref {
public:
    static EventListenerPhysicsContact* create();
    bool init() { return true; }

    // When two shapes first touch. False refuses the pair: it passes through until the
    // shapes have parted.
    std::function<bool(PhysicsContact& contact)> onContactBegin;
    // Each step while they touch and collide, before the solver. False skips this step.
    std::function<bool(PhysicsContact& contact, PhysicsContactPreSolve& solve)> onContactPreSolve;
    // Each step while they touch and collide, after the solver.
    std::function<void(PhysicsContact& contact, const PhysicsContactPostSolve& solve)> onContactPostSolve;
    // When they part during a step (not when a body leaves the world).
    std::function<void(PhysicsContact& contact)> onContactSeparate;
};

} // namespace engine
