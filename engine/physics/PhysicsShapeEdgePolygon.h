#pragma once

#include <vector>

#include "engine/physics/PhysicsShape.h"

namespace engine {

// A closed outline of lines from point to point (any shape, concave too), hollow inside,
// each line thickened by the border.
class PhysicsShapeEdgePolygon : public PhysicsShape {
public:
    // Null, with a log line, for fewer than 3 points, a non-finite point or a negative border.
    static PhysicsShapeEdgePolygon* create(const Vec2* points, int count,
                                           const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                           float border = 1.0f);
    bool init(const Vec2* points, int count, const PhysicsMaterial& material, float border);

    const std::vector<Vec2>& getPoints() const { return _points; }
    float getBorder() const { return getPieces().front().radius; }

    PhysicsShapeEdgePolygon() : PhysicsShape(Type::EDGEPOLYGON, PHYSICSBODY_MATERIAL_DEFAULT) {}

private:
    std::vector<Vec2> _points;  // the outline as given, relative to the body's origin
};

} // namespace engine
