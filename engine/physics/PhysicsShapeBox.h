#pragma once

#include "engine/math/Size.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

// A solid rectangle of a size, centred at an offset from the body's origin.
class PhysicsShapeBox : public PhysicsShape {
public:
    // Null, with a log line, for a size that is not positive.
    static PhysicsShapeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                   const Vec2& offset = Vec2::ZERO);
    bool init(const Size& size, const PhysicsMaterial& material, const Vec2& offset);

    const Size& getSize() const { return _size; }
    Vec2 getOffset() const { return _offset; }

    PhysicsShapeBox() : PhysicsShape(Type::BOX, PHYSICSBODY_MATERIAL_DEFAULT) {}

private:
    Size _size;    // points
    Vec2 _offset;  // centre relative to the body's origin
};

} // namespace engine
