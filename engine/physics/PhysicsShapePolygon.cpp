/*
 * Builds a solid convex polygon as one piece holding the hull of the given points.
 */
#include "engine/physics/PhysicsShapePolygon.h"

namespace engine {

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count, const PhysicsMaterial& material,
                                                 const Vec2& offset)
{
    return createAutoreleased<PhysicsShapePolygon>(points, count, material, offset);
}

bool PhysicsShapePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material, const Vec2& offset)
{
    const char* what = "PhysicsShapePolygon";
    if (!checkMaterial(what, material))
        return false;
    // convexHull checks the pointer, the count, the points and the offset, and has already added
    // the offset to the corners it returns. An empty result means it has logged the reason.
    std::vector<Vec2> hull = convexHull(what, points, count, offset);
    if (hull.empty())
        return false;
    setMaterial(material);
    Piece polygon;
    polygon.kind = Piece::Kind::POLYGON;
    polygon.points = std::move(hull);
    setPieces({polygon});
    return true;
}

} // namespace engine
