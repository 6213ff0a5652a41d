/*
 * Turns the shapes of a physics world into plain outlines in world space, ready for drawing. It
 * walks bodies, then their shapes, then each shape's Chipmunk pieces, and places every piece with
 * its cpBody's transform, so the result shows the simulation's pose rather than the node's.
 */
#include "engine/physics/PhysicsDebugDraw.h"

#include <chipmunk/chipmunk.h>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

Vec2 toVec2(cpVect v)
{
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

// Chipmunk's shape getters abort on the wrong kind of shape, so the kind comes from our
// own description of the piece.
PhysicsDebugDraw::Outline outlineOf(const cpShape* shape, bool polygon, bool segment, const PhysicsBody* owner)
{
    using Kind = PhysicsDebugDraw::Outline::Kind;
    PhysicsDebugDraw::Outline outline;
    outline.body = owner;
    cpBody* body = cpShapeGetBody(shape);
    if (polygon) {
        outline.kind = Kind::POLYGON;
        // Vertices are stored relative to the body, hence the conversion for each one.
        for (int i = 0; i < cpPolyShapeGetCount(shape); ++i)
            outline.points.push_back(toVec2(cpBodyLocalToWorld(body, cpPolyShapeGetVert(shape, i))));
    } else if (segment) {
        outline.kind = Kind::SEGMENT;
        outline.points = {toVec2(cpBodyLocalToWorld(body, cpSegmentShapeGetA(shape))),
                          toVec2(cpBodyLocalToWorld(body, cpSegmentShapeGetB(shape)))};
        outline.radius = static_cast<float>(cpSegmentShapeGetRadius(shape));
    } else {
        outline.kind = Kind::CIRCLE;
        cpVect centre = cpCircleShapeGetOffset(shape);
        double radius = cpCircleShapeGetRadius(shape);
        // The second point lies on the rim and turns with the body, so a line to it shows the
        // rotation. An offset of (2, 0) and radius 5 put it at (7, 0) in body space.
        outline.points = {toVec2(cpBodyLocalToWorld(body, centre)),
                          toVec2(cpBodyLocalToWorld(body, cpvadd(centre, cpv(radius, 0.0))))};
        outline.radius = static_cast<float>(radius);
    }
    return outline;
}

} // namespace

void PhysicsDebugDraw::addOutlines(const PhysicsShape& shape, const PhysicsBody* body, std::vector<Outline>& out)
{
    using PieceKind = PhysicsShape::Piece::Kind;
    const auto& pieces = shape.getPieces();
    const auto& simulated = shape.chipmunkShapes();
    // Both lists are matched by index: piece i describes Chipmunk shape i. Stopping at the shorter
    // one avoids reading past the end if their sizes differ.
    for (size_t i = 0; i < simulated.size() && i < pieces.size(); ++i)
        out.push_back(outlineOf(simulated[i], pieces[i].kind == PieceKind::POLYGON, pieces[i].kind == PieceKind::SEGMENT,
                                body));
}

// The outlines hold plain body pointers, so they should not be kept longer than the bodies.
std::vector<PhysicsDebugDraw::Outline> PhysicsDebugDraw::outlines(const PhysicsWorld& world)
{
    std::vector<Outline> out;
    for (const PhysicsBody* body : world.getAllBodies())
        for (const PhysicsShape* shape : body->getShapes())
            addOutlines(*shape, body, out);
    return out;
}

} // namespace engine
