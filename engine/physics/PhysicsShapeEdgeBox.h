#pragma once

#include "engine/math/Size.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

// The four sides of a rectangle, hollow inside, each thickened by the border.
class PhysicsShapeEdgeBox : public PhysicsShape {
public:
    // Null, with a log line, for a size that is not positive or a negative border.
    static PhysicsShapeEdgeBox* create(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                       float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    bool init(const Size& size, const PhysicsMaterial& material, float border, const Vec2& offset);

    const Size& getSize() const { return _size; }
    Vec2 getOffset() const { return _offset; }
    float getBorder() const { return getPieces().front().radius; }

    PhysicsShapeEdgeBox() : PhysicsShape(Type::EDGEBOX, PHYSICSBODY_MATERIAL_DEFAULT) {}

private:
    Size _size;    // points, between the lines' centres
    Vec2 _offset;  // centre relative to the body's origin
};

} // namespace engine
