/*
 * Builds a disc as one circle piece, checking all input first so that a refused init changes
 * nothing.
 */
#include "engine/physics/PhysicsShapeCircle.h"

namespace engine {

PhysicsShapeCircle* PhysicsShapeCircle::create(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return createAutoreleased<PhysicsShapeCircle>(radius, material, offset);
}

bool PhysicsShapeCircle::init(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    const char* what = "PhysicsShapeCircle";
    if (!checkPositive(what, "radius", radius) || !checkPoint(what, offset) || !checkMaterial(what, material))
        return false;
    _radius = radius;
    _offset = offset;
    setMaterial(material);
    Piece disc;
    disc.kind = Piece::Kind::CIRCLE;
    // The offset is part of the piece, so it moves the centroid and adds to the moment about the
    // body's origin.
    disc.points = {offset};
    disc.radius = radius;
    setPieces({disc});
    return true;
}

} // namespace engine
