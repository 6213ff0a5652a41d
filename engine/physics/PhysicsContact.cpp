/*
 * Gives contact listeners a view of a Chipmunk arbiter in engine types. PhysicsContact reaches
 * bodies and nodes through its two shapes and copies the contact points out, while the pre-solve
 * and post-solve classes forward to the arbiter directly. None of them owns the arbiter, and the
 * latter two use it without a null check, so they need a live one.
 */
#include "engine/physics/PhysicsContact.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"

namespace engine {

namespace {

Vec2 toVec2(cpVect v)
{
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

} // namespace

PhysicsBody* PhysicsContact::getBodyA() const
{
    return _shapeA ? _shapeA->getBody() : nullptr;
}

PhysicsBody* PhysicsContact::getBodyB() const
{
    return _shapeB ? _shapeB->getBody() : nullptr;
}

// Follows shape, body and node in turn; a gap at any link gives null.
Node* PhysicsContact::getNodeA() const
{
    PhysicsBody* body = getBodyA();
    return body ? body->getNode() : nullptr;
}

Node* PhysicsContact::getNodeB() const
{
    PhysicsBody* body = getBodyB();
    return body ? body->getNode() : nullptr;
}

PhysicsContact::ContactData PhysicsContact::getContactData() const
{
    ContactData data;
    // Returns a count of 0 with no points, so callers should check the count before using the
    // normal.
    if (!_arbiter || _eventCode == EventCode::SEPARATE)
        return data;
    cpContactPointSet set = cpArbiterGetContactPointSet(_arbiter);
    // Capped at the size of the points array.
    data.count = std::min(set.count, 2);
    // Chipmunk gives one point on each shape's surface; the middle stands for both. (10, 0) and
    // (8, 0) give (9, 0).
    for (int i = 0; i < data.count; ++i)
        data.points[i] = toVec2(cpvlerp(set.points[i].pointA, set.points[i].pointB, 0.5));
    data.normal = toVec2(set.normal);
    return data;
}

float PhysicsContactPreSolve::getRestitution() const
{
    return static_cast<float>(cpArbiterGetRestitution(_arbiter));
}

void PhysicsContactPreSolve::setRestitution(float restitution)
{
    // A negative, infinite or NaN value is ignored and the pair keeps its present one; setFriction
    // and setSurfaceVelocity also drop values that are not finite.
    if (std::isfinite(restitution) && restitution >= 0.0f)
        cpArbiterSetRestitution(_arbiter, restitution);
}

float PhysicsContactPreSolve::getFriction() const
{
    return static_cast<float>(cpArbiterGetFriction(_arbiter));
}

void PhysicsContactPreSolve::setFriction(float friction)
{
    if (std::isfinite(friction) && friction >= 0.0f)
        cpArbiterSetFriction(_arbiter, friction);
}

Vec2 PhysicsContactPreSolve::getSurfaceVelocity() const
{
    return toVec2(cpArbiterGetSurfaceVelocity(_arbiter));
}

void PhysicsContactPreSolve::setSurfaceVelocity(const Vec2& velocity)
{
    // Negative components are fine here, since they only give the direction.
    if (std::isfinite(velocity.x) && std::isfinite(velocity.y))
        cpArbiterSetSurfaceVelocity(_arbiter, cpv(velocity.x, velocity.y));
}

void PhysicsContactPreSolve::ignore()
{
    cpArbiterIgnore(_arbiter);
}

float PhysicsContactPostSolve::getRestitution() const
{
    return static_cast<float>(cpArbiterGetRestitution(_arbiter));
}

float PhysicsContactPostSolve::getFriction() const
{
    return static_cast<float>(cpArbiterGetFriction(_arbiter));
}

Vec2 PhysicsContactPostSolve::getSurfaceVelocity() const
{
    return toVec2(cpArbiterGetSurfaceVelocity(_arbiter));
}

Vec2 PhysicsContactPostSolve::getTotalImpulse() const
{
    return toVec2(cpArbiterTotalImpulse(_arbiter));
}

} // namespace engine
