#pragma once

#include <vector>

#include "engine/physics/PhysicsShape.h"

namespace engine {

// A solid convex polygon. A concave outline becomes its convex hull, so concave outlines
// must come as several polygons.
class PhysicsShapePolygon : public PhysicsShape {
public:
    // Null, with a log line, for fewer than 3 points, a non-finite point or no area.
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                       const Vec2& offset = Vec2::ZERO);
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset);

    // The hull, offset applied, counter-clockwise.
    const std::vector<Vec2>& getPoints() const { return getPieces().front().points; }

    PhysicsShapePolygon() : PhysicsShape(Type::POLYGON, PHYSICSBODY_MATERIAL_DEFAULT) {}
};

} // namespace engine
