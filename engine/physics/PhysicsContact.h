#pragma once

#include "engine/math/Vec2.h"

struct cpArbiter;

namespace engine {

class Node;
class PhysicsBody;
class PhysicsShape;

// Two shapes that touch, as handed to contact listeners. It lives for one callback only.
class PhysicsContact {
public:
    enum class EventCode { NONE, BEGIN, PRESOLVE, POSTSOLVE, SEPARATE };

    // Where they touch, in scene space; the normal points from shape A to shape B.
    struct ContactData {
        int count = 0;
        Vec2 points[2];
        Vec2 normal;
    };

    PhysicsContact(cpArbiter* arbiter, PhysicsShape* shapeA, PhysicsShape* shapeB, EventCode code)
        : _arbiter(arbiter), _shapeA(shapeA), _shapeB(shapeB), _eventCode(code) {}

    PhysicsShape* getShapeA() const { return _shapeA; }
    PhysicsShape* getShapeB() const { return _shapeB; }
    PhysicsBody* getBodyA() const;
    PhysicsBody* getBodyB() const;
    // Null for a body without a node.
    Node* getNodeA() const;
    Node* getNodeB() const;
    EventCode getEventCode() const { return _eventCode; }
    // Empty once the shapes have parted.
    ContactData getContactData() const;

private:
    cpArbiter* _arbiter;
    PhysicsShape* _shapeA;
    PhysicsShape* _shapeB;
    EventCode _eventCode;
};

// What a pre-solve handler may change for this step of a touching pair.
class PhysicsContactPreSolve {
public:
    explicit PhysicsContactPreSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}

    float getRestitution() const;
    void setRestitution(float restitution);
    float getFriction() const;
    void setFriction(float friction);
    // The speed of the surfaces along the contact, like a conveyor belt.
    Vec2 getSurfaceVelocity() const;
    void setSurfaceVelocity(const Vec2& velocity);
    // The pair does not touch until it has parted and met again.
    void ignore();

private:
    cpArbiter* _arbiter;
};

// What the solver settled for a touching pair this step.
class PhysicsContactPostSolve {
public:
    explicit PhysicsContactPostSolve(cpArbiter* arbiter) : _arbiter(arbiter) {}

    float getRestitution() const;
    float getFriction() const;
    Vec2 getSurfaceVelocity() const;
    // The impulse the solver applied, in mass times points per second.
    Vec2 getTotalImpulse() const;

private:
    cpArbiter* _arbiter;
};

} // namespace engine
