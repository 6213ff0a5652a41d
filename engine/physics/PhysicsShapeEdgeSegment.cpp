/*
 * Builds a single line as one segment piece, refusing bad input before anything is stored.
 */
#include "engine/physics/PhysicsShapeEdgeSegment.h"

#include "engine/base/Log.h"

namespace engine {

PhysicsShapeEdgeSegment* PhysicsShapeEdgeSegment::create(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                                         float border)
{
    return createAutoreleased<PhysicsShapeEdgeSegment>(a, b, material, border);
}

bool PhysicsShapeEdgeSegment::init(const Vec2& a, const Vec2& b, const PhysicsMaterial& material, float border)
{
    const char* what = "PhysicsShapeEdgeSegment";
    if (!checkPoint(what, a) || !checkPoint(what, b) || !checkBorder(what, border) || !checkMaterial(what, material))
        return false;
    // Equal ends would give a segment of no length and so no direction.
    if (a == b) {
        log::error("physics", "%s: both ends are (%g, %g), so there is no segment", what, a.x, a.y);
        return false;
    }
    setMaterial(material);
    Piece segment;
    segment.kind = Piece::Kind::SEGMENT;
    // The ends and the border are kept only in this piece, where the getters read them, so those
    // need a successful init first.
    segment.points = {a, b};
    segment.radius = border;
    setPieces({segment});
    return true;
}

} // namespace engine
