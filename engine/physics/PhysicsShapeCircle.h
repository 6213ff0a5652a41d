#pragma once

#include "engine/physics/PhysicsShape.h"

namespace engine {

// A disc of a radius, centred at an offset from the body's origin.
class PhysicsShapeCircle : public PhysicsShape {
public:
    // Null, with a log line, for a radius that is not positive.
    static PhysicsShapeCircle* create(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    bool init(float radius, const PhysicsMaterial& material, const Vec2& offset);

    float getRadius() const { return _radius; }
    Vec2 getOffset() const { return _offset; }

    PhysicsShapeCircle() : PhysicsShape(Type::CIRCLE, PHYSICSBODY_MATERIAL_DEFAULT) {}

private:
    float _radius = 0.0f;  // points
    Vec2 _offset;          // centre relative to the body's origin
};

} // namespace engine
