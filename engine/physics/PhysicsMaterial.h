#pragma once

namespace engine {

// What a shape is made of. Two touching shapes multiply their restitutions and their
// frictions (0.5 against 0.5 gives 0.25).
struct PhysicsMaterial {
    float density = 0.1f;      // mass per square point; mass is density times area
    float restitution = 0.5f;  // bounciness, 0 (none) to 1 (no energy lost)
    float friction = 0.5f;     // Coulomb friction coefficient, 0 and up

    constexpr PhysicsMaterial() = default;
    constexpr PhysicsMaterial(float density_, float restitution_, float friction_)
        : density(density_), restitution(restitution_), friction(friction_) {}
};

// The material of a body that asks for none.
inline constexpr PhysicsMaterial PHYSICSBODY_MATERIAL_DEFAULT{0.1f, 0.5f, 0.5f};

} // namespace engine
