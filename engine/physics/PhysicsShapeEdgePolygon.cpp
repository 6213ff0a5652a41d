/*
 * Builds a closed hollow outline from one segment piece per pair of neighbouring points, the last
 * point joining the first, and stores nothing until all input has passed.
 */
#include "engine/physics/PhysicsShapeEdgePolygon.h"

#include "engine/base/Log.h"

namespace engine {

PhysicsShapeEdgePolygon* PhysicsShapeEdgePolygon::create(const Vec2* points, int count,
                                                         const PhysicsMaterial& material, float border)
{
    return createAutoreleased<PhysicsShapeEdgePolygon>(points, count, material, border);
}

bool PhysicsShapeEdgePolygon::init(const Vec2* points, int count, const PhysicsMaterial& material, float border)
{
    const char* what = "PhysicsShapeEdgePolygon";
    if (!points || count < 3) {
        log::error("physics", "%s: an outline needs at least 3 points, got %d", what, points ? count : 0);
        return false;
    }
    if (!checkBorder(what, border) || !checkMaterial(what, material))
        return false;
    for (int i = 0; i < count; ++i)
        if (!checkPoint(what, points[i]))
            return false;
    std::vector<Piece> lines;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % count];
        if (a == b)
            continue;  // a repeated point adds no line
        Piece line;
        line.kind = Piece::Kind::SEGMENT;
        line.points = {a, b};
        line.radius = border;
        lines.push_back(line);
    }
    // Three equal points give no line and are refused. Points P, P, Q give the two lines P to Q
    // and Q to P, and pass.
    if (lines.size() < 2) {
        log::error("physics", "%s: the outline's points are all the same", what);
        return false;
    }
    // The points are kept as given, repeats included, while the pieces leave the repeats out.
    _points.assign(points, points + count);
    setMaterial(material);
    setPieces(std::move(lines));
    return true;
}

} // namespace engine
