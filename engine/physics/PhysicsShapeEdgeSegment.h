#pragma once

#include "engine/physics/PhysicsShape.h"

namespace engine {

// A line from one point to another, thickened by the border on every side.
class PhysicsShapeEdgeSegment : public PhysicsShape {
public:
    // Null, with a log line, for equal or non-finite ends or a negative border.
    static PhysicsShapeEdgeSegment* create(const Vec2& a, const Vec2& b,
                                           const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    bool init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border);

    Vec2 getPointA() const { return getPieces().front().points[0]; }
    Vec2 getPointB() const { return getPieces().front().points[1]; }
    float getBorder() const { return getPieces().front().radius; }

    PhysicsShapeEdgeSegment() : PhysicsShape(Type::EDGESEGMENT, PHYSICSBODY_MATERIAL_DEFAULT) {}
};

} // namespace engine
