/*
 * Turns a list of primitive pieces into the mass properties and Chipmunk shapes of one body part,
 * and keeps the material in step on both sides. A kind checks its input with the shared tests,
 * then calls setMaterial and setPieces, which works out area, centroid and moment. When a body
 * takes the shape, attach builds one cpShape per piece and detach frees them again, so the pieces
 * outlast an attachment. Each cpShape points back to its PhysicsShape through its user data, which
 * is how contact callbacks reach the masks tested here.
 */
#include "engine/physics/PhysicsShape.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

namespace {

cpVect toCp(const Vec2& v)
{
    return cpv(v.x, v.y);
}

// Signed area of a closed outline (counter-clockwise is positive).
double signedArea(const std::vector<Vec2>& points)
{
    // Shoelace sum, where the modulo joins the last corner to the first. The corners (0,0), (2,0),
    // (2,1), (0,1) add 0, 2, 2 and 0, so the area is 2; in the opposite order it is -2.
    double sum = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2& a = points[i];
        const Vec2& b = points[(i + 1) % points.size()];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum / 2.0;
}

std::vector<cpVect> toCp(const std::vector<Vec2>& points)
{
    std::vector<cpVect> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.push_back(toCp(p));
    return out;
}

} // namespace

PhysicsShape::PhysicsShape(Type type, const PhysicsMaterial& material) : _type(type), _material(material)
{
}

// The Chipmunk shapes must have left their space by now, because detach frees them outright.
PhysicsShape::~PhysicsShape()
{
    detach();
}

// A bad material is refused whole and the old one stays in force. During init there is no body and
// no Chipmunk shape yet, so this only stores the value; later it also updates the built shapes and
// tells the body, whose mass depends on the density.
void PhysicsShape::setMaterial(const PhysicsMaterial& material)
{
    if (!checkMaterial("PhysicsShape::setMaterial", material))
        return;
    _material = material;
    applyMaterial();
    if (_body)
        _body->shapesChanged();
}

// The single-value setters go through setMaterial, so the check and the notice to the body apply
// to them too.
void PhysicsShape::setDensity(float density)
{
    setMaterial(PhysicsMaterial(density, _material.restitution, _material.friction));
}

void PhysicsShape::setRestitution(float restitution)
{
    setMaterial(PhysicsMaterial(_material.density, restitution, _material.friction));
}

void PhysicsShape::setFriction(float friction)
{
    setMaterial(PhysicsMaterial(_material.density, _material.restitution, friction));
}

bool PhysicsShape::collidesWith(const PhysicsShape& other) const
{
    // A shared non-zero group decides before the masks are read. Otherwise both directions must
    // match: category 1 with mask 2 meets category 2 with mask 1, but with 4 as the second mask
    // the pair does not collide.
    if (_group != 0 && _group == other._group)
        return _group > 0;
    return (_categoryBitmask & other._collisionBitmask) != 0 && (other._categoryBitmask & _collisionBitmask) != 0;
}

bool PhysicsShape::reportsContactWith(const PhysicsShape& other) const
{
    // Groups play no part here. As the contact-test mask starts at 0, a pair is reported only once
    // both shapes have set theirs.
    return (_categoryBitmask & other._contactTestBitmask) != 0 && (other._categoryBitmask & _contactTestBitmask) != 0;
}

void PhysicsShape::setPieces(std::vector<Piece> pieces)
{
    _pieces = std::move(pieces);
    double area = 0.0, moment = 0.0;
    double cx = 0.0, cy = 0.0;
    for (const Piece& piece : _pieces) {
        double a = 0.0, m = 0.0;  // area and moment per unit density about the origin
        Vec2 c;
        // The area is passed as the mass, so each moment is for density 1 and the pieces can
        // simply be added. Dividing by the total area afterwards gives the moment per unit of
        // mass: a centred 10 by 20 box has area 200 and ends with (100 + 400) / 12, about 41.7.
        switch (piece.kind) {
        case Piece::Kind::CIRCLE:
            a = cpAreaForCircle(0.0, piece.radius);
            m = cpMomentForCircle(a, 0.0, piece.radius, toCp(piece.points[0]));
            c = piece.points[0];
            break;
        case Piece::Kind::POLYGON: {
            std::vector<cpVect> verts = toCp(piece.points);
            a = std::fabs(signedArea(piece.points));
            m = std::fabs(cpMomentForPoly(a, static_cast<int>(verts.size()), verts.data(), cpvzero, 0.0));
            cpVect centroid = cpCentroidForPoly(static_cast<int>(verts.size()), verts.data());
            c = Vec2(static_cast<float>(centroid.x), static_cast<float>(centroid.y));
            break;
        }
        case Piece::Kind::SEGMENT: {
            cpVect pa = toCp(piece.points[0]), pb = toCp(piece.points[1]);
            a = cpAreaForSegment(pa, pb, piece.radius);
            m = cpMomentForSegment(a, pa, pb, piece.radius);
            c = (piece.points[0] + piece.points[1]) * 0.5f;
            break;
        }
        }
        area += a;
        moment += m;
        cx += a * c.x;
        cy += a * c.y;
    }
    _area = static_cast<float>(area);
    // Edges with a zero border have no area: they weigh nothing, take the origin as their centre,
    // and must not be divided by.
    _momentPerMass = area > 0.0 ? static_cast<float>(moment / area) : 0.0f;
    _centroid = area > 0.0 ? Vec2(static_cast<float>(cx / area), static_cast<float>(cy / area)) : Vec2::ZERO;
}

bool PhysicsShape::checkMaterial(const char* what, const PhysicsMaterial& material)
{
    bool finite = std::isfinite(material.density) && std::isfinite(material.restitution) &&
                  std::isfinite(material.friction);
    if (!finite || material.density < 0.0f || material.restitution < 0.0f || material.friction < 0.0f) {
        log::error("physics", "%s: the material (density %g, restitution %g, friction %g) must be finite and not negative",
                   what, material.density, material.restitution, material.friction);
        return false;
    }
    return true;
}

bool PhysicsShape::checkPoint(const char* what, const Vec2& point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        log::error("physics", "%s: a point is not a finite number", what);
        return false;
    }
    return true;
}

bool PhysicsShape::checkPositive(const char* what, const char* name, float value)
{
    if (!std::isfinite(value) || value <= 0.0f) {
        log::error("physics", "%s: the %s (%g) must be a positive number", what, name, value);
        return false;
    }
    return true;
}

bool PhysicsShape::checkBorder(const char* what, float border)
{
    if (!std::isfinite(border) || border < 0.0f) {
        log::error("physics", "%s: the border (%g) must be zero or more", what, border);
        return false;
    }
    return true;
}

std::vector<Vec2> PhysicsShape::convexHull(const char* what, const Vec2* points, int count, const Vec2& offset)
{
    if (!points || count < 3) {
        log::error("physics", "%s: a polygon needs at least 3 points, got %d", what, points ? count : 0);
        return {};
    }
    if (!checkPoint(what, offset))
        return {};
    std::vector<cpVect> verts;
    verts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (!checkPoint(what, points[i]))
            return {};
        verts.push_back(toCp(points[i] + offset));
    }
    // A hull has at most as many corners as the input, so this is room enough.
    std::vector<cpVect> hull(verts.size());
    int n = cpConvexHull(count, verts.data(), hull.data(), nullptr, 0.0);
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(static_cast<float>(hull[i].x), static_cast<float>(hull[i].y));
    double area = signedArea(out);
    // A sliver thinner than a hundredth of a point is as good as a line.
    if (n < 3 || std::fabs(area) < 1e-2) {
        log::error("physics", "%s: the polygon's points lie on one line, so it has no area", what);
        return {};
    }
    if (area < 0.0)
        std::reverse(out.begin(), out.end());
    // The winding matters because attach hands these corners to Chipmunk's raw polygon
    // constructor, which neither builds a hull nor reorders them.
    return out;
}

void PhysicsShape::attach(PhysicsBody* owner, cpBody* body)
{
    // Frees shapes left from an earlier attachment. It also clears _body, so the owner has to be
    // stored afterwards.
    detach();
    _body = owner;
    for (const Piece& piece : _pieces) {
        cpShape* shape = nullptr;
        switch (piece.kind) {
        case Piece::Kind::CIRCLE:
            shape = cpCircleShapeNew(body, piece.radius, toCp(piece.points[0]));
            break;
        case Piece::Kind::POLYGON: {
            std::vector<cpVect> verts = toCp(piece.points);
            shape = cpPolyShapeNewRaw(body, static_cast<int>(verts.size()), verts.data(), 0.0);
            break;
        }
        case Piece::Kind::SEGMENT:
            shape = cpSegmentShapeNew(body, toCp(piece.points[0]), toCp(piece.points[1]), piece.radius);
            break;
        }
        cpShapeSetUserData(shape, this);
        _shapes.push_back(shape);
    }
    // New Chipmunk shapes start with no elasticity and no friction, so the material is copied once
    // they all exist.
    applyMaterial();
}

// Calling this again does nothing, since the list is left empty.
void PhysicsShape::detach()
{
    for (cpShape* shape : _shapes)
        cpShapeFree(shape);
    _shapes.clear();
    _body = nullptr;
}

void PhysicsShape::applyMaterial()
{
    // Mass is not handed over per shape: the body sums it, so that a body is never left with
    // a zero or infinite mass that the simulation would refuse.
    for (cpShape* shape : _shapes) {
        cpShapeSetElasticity(shape, _material.restitution);
        cpShapeSetFriction(shape, _material.friction);
    }
}

} // namespace engine
