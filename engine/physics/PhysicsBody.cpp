/*
 * Wraps one Chipmunk body and keeps it in line with a node and a list of shapes. Changes of type,
 * shapes, rotation switch or world are recorded first and then go through requestApply, which runs
 * applyChanges at once or, while the space is stepping, leaves it to the world for later. Around a
 * step, syncFromNode feeds the node's pose to the simulation and syncToNode brings the result
 * back; both use the last synced pose to tell outside moves from simulated ones. Chipmunk angles
 * are counter-clockwise radians and node rotations clockwise degrees, so the sign flips between
 * them.
 */
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/physics/PhysicsShapeBox.h"
#include "engine/physics/PhysicsShapeCircle.h"
#include "engine/physics/PhysicsShapeEdgeBox.h"
#include "engine/physics/PhysicsShapeEdgePolygon.h"
#include "engine/physics/PhysicsShapeEdgeSegment.h"
#include "engine/physics/PhysicsShapePolygon.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;

cpBodyType toChipmunk(PhysicsBody::Type type)
{
    switch (type) {
    case PhysicsBody::Type::KINEMATIC:
        return CP_BODY_TYPE_KINEMATIC;
    case PhysicsBody::Type::STATIC:
        return CP_BODY_TYPE_STATIC;
    case PhysicsBody::Type::DYNAMIC:
        break;
    }
    return CP_BODY_TYPE_DYNAMIC;
}

// The angle from `from` to `to`, the short way round.
double angleBetween(double from, double to)
{
    // The result lies in [-pi, pi]. From 3.0 to -3.0 the plain difference is -6.0, but the
    // remainder is about 0.283, a small turn across the wrap.
    return std::remainder(to - from, 2.0 * kPi);
}

bool finite(const Vec2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The node's transform up to, not including, `root` (its whole world transform when `root`
// is not an ancestor).
AffineTransform transformUpTo(const Node* node, const Node* root)
{
    // When `node` is null or is `root` itself the loop does not run. writePoseToNode relies on
    // this for nodes that sit directly under the scene.
    AffineTransform t;
    for (const Node* n = node; n && n != root; n = n->getParent())
        t = t.concat(n->getNodeToParentTransform());
    return t;
}

} // namespace

// ---- creation ----

PhysicsBody::PhysicsBody() = default;

PhysicsBody* PhysicsBody::create()
{
    return createAutoreleased<PhysicsBody>();
}

bool PhysicsBody::init()
{
    // Mass and moment are set from the shapes; an empty body gets a stand-in of 1.
    _body = cpBodyNew(1.0, 1.0);
    // The only way back from the cpBody to this object; integrateVelocity looks it up there.
    cpBodySetUserData(_body, this);
    cpBodySetVelocityUpdateFunc(_body, [](cpBody* body, cpVect gravity, cpFloat damping, cpFloat dt) {
        integrateVelocity(body, gravity.x, gravity.y, damping, dt);
    });
    return true;
}

// Passes a null shape on as a null body, which is how the create functions report a refused shape.
// The type is set first, so a static body's shape is added without any mass being computed.
PhysicsBody* PhysicsBody::createWith(PhysicsShape* shape, Type type)
{
    if (!shape)
        return nullptr;
    PhysicsBody* body = create();
    body->setType(type);
    body->addShape(shape);
    return body;
}

PhysicsBody* PhysicsBody::createCircle(float radius, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWith(PhysicsShapeCircle::create(radius, material, offset), Type::DYNAMIC);
}

PhysicsBody* PhysicsBody::createBox(const Size& size, const PhysicsMaterial& material, const Vec2& offset)
{
    return createWith(PhysicsShapeBox::create(size, material, offset), Type::DYNAMIC);
}

PhysicsBody* PhysicsBody::createPolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                        const Vec2& offset)
{
    return createWith(PhysicsShapePolygon::create(points, count, material, offset), Type::DYNAMIC);
}

PhysicsBody* PhysicsBody::createEdgeSegment(const Vec2& a, const Vec2& b, const PhysicsMaterial& material,
                                            float border)
{
    return createWith(PhysicsShapeEdgeSegment::create(a, b, material, border), Type::STATIC);
}

PhysicsBody* PhysicsBody::createEdgeBox(const Size& size, const PhysicsMaterial& material, float border,
                                        const Vec2& offset)
{
    return createWith(PhysicsShapeEdgeBox::create(size, material, border, offset), Type::STATIC);
}

PhysicsBody* PhysicsBody::createEdgePolygon(const Vec2* points, int count, const PhysicsMaterial& material,
                                            float border)
{
    return createWith(PhysicsShapeEdgePolygon::create(points, count, material, border), Type::STATIC);
}

PhysicsBody::~PhysicsBody()
{
    // The world retains the bodies in its space, so this one is out of every space by now.
    for (PhysicsShape* shape : _shapes)
        shape->detach();
    // Shapes removed during a step whose changes were not applied yet are still attached to _body,
    // so they must let go before it is freed.
    for (PhysicsShape* shape : _removedShapes)
        shape->detach();
    if (_body)
        cpBodyFree(_body);
}

// ---- shapes ----

PhysicsShape* PhysicsBody::addShape(PhysicsShape* shape)
{
    if (!shape) {
        log::error("physics", "PhysicsBody::addShape: the shape is null");
        return nullptr;
    }
    // A shape removed during a step stays attached until applyChanges runs, so adding it again
    // within that step is refused too.
    if (shape->getBody()) {
        log::error("physics", "PhysicsBody::addShape: the shape belongs to a body already; remove it there first");
        return nullptr;
    }
    _shapes.pushBack(shape);
    shape->attach(this, _body);
    requestApply();
    return shape;
}

void PhysicsBody::removeShape(PhysicsShape* shape)
{
    // The list check matters during a step: a shape that is already waiting in _removedShapes
    // still names this body, and must not be queued twice.
    if (!shape || shape->getBody() != this || !_shapes.contains(shape))
        return;
    // Pushed before it is erased, so that one of the lists holds the shape throughout.
    _removedShapes.pushBack(shape);
    _shapes.eraseObject(shape);
    requestApply();
}

void PhysicsBody::removeAllShapes()
{
    // Works on a copy because removeShape erases from _shapes, which would upset a loop over it.
    RefVector<PhysicsShape*> shapes(_shapes);
    for (PhysicsShape* shape : shapes)
        removeShape(shape);
}

// ---- kind and switches ----

void PhysicsBody::setType(Type type)
{
    if (_type == type)
        return;
    _type = type;
    requestApply();
}

void PhysicsBody::setDynamic(bool dynamic)
{
    if (dynamic)
        setType(Type::DYNAMIC);
    else if (_type == Type::DYNAMIC)
        setType(Type::KINEMATIC);
}

void PhysicsBody::setRotationEnable(bool enable)
{
    if (_rotationEnabled == enable)
        return;
    _rotationEnabled = enable;
    // Stops the present spin at once; the infinite moment that prevents new spin comes with
    // updateMass. A kinematic body keeps its spin, since that follows from its node.
    if (!enable && _type == Type::DYNAMIC)
        cpBodySetAngularVelocity(_body, 0.0);
    requestApply();
}

// ---- motion ----

void PhysicsBody::setVelocity(const Vec2& velocity)
{
    if (!finite(velocity)) {
        log::error("physics", "PhysicsBody::setVelocity: (%g, %g) is not a finite velocity", velocity.x, velocity.y);
        return;
    }
    // Static bodies do not move, so the call has no effect. On a kinematic body that follows a
    // node the value lasts until the next syncFromNode, which computes its own.
    if (_type == Type::STATIC)
        return;
    cpBodySetVelocity(_body, cpv(velocity.x, velocity.y));
}

Vec2 PhysicsBody::getVelocity() const
{
    cpVect v = cpBodyGetVelocity(_body);
    return Vec2(static_cast<float>(v.x), static_cast<float>(v.y));
}

void PhysicsBody::setAngularVelocity(float velocity)
{
    if (!std::isfinite(velocity)) {
        log::error("physics", "PhysicsBody::setAngularVelocity: %g is not a finite velocity", velocity);
        return;
    }
    if (_type == Type::STATIC || (_type == Type::DYNAMIC && !_rotationEnabled))
        return;
    cpBodySetAngularVelocity(_body, velocity);
}

float PhysicsBody::getAngularVelocity() const
{
    return static_cast<float>(cpBodyGetAngularVelocity(_body));
}

void PhysicsBody::setLinearDamping(float damping)
{
    // A negative rate could bring the divisor 1 + dt * rate in integrateVelocity to zero or below,
    // so it is stored as 0, as are NaN and infinity.
    _linearDamping = std::isfinite(damping) && damping > 0.0f ? damping : 0.0f;
}

void PhysicsBody::setAngularDamping(float damping)
{
    _angularDamping = std::isfinite(damping) && damping > 0.0f ? damping : 0.0f;
}

Vec2 PhysicsBody::getPosition() const
{
    cpVect p = cpBodyGetPosition(_body);
    return Vec2(static_cast<float>(p.x), static_cast<float>(p.y));
}

float PhysicsBody::getRotation() const
{
    // An angle of pi/2, a quarter turn counter-clockwise, gives -90.
    return static_cast<float>(-cpBodyGetAngle(_body) * 180.0 / kPi);
}

float PhysicsBody::getMass() const
{
    return _type == Type::DYNAMIC ? static_cast<float>(cpBodyGetMass(_body)) : 0.0f;
}

float PhysicsBody::getMoment() const
{
    // Infinite for a dynamic body whose rotation is disabled, as set by updateMass.
    return _type == Type::DYNAMIC ? static_cast<float>(cpBodyGetMoment(_body)) : 0.0f;
}

// Takes the place of Chipmunk's own velocity update, to add the per-body gravity switch, damping
// and limits. Bodies that are not dynamic return early and keep the velocity that syncFromNode
// gave them.
void PhysicsBody::integrateVelocity(cpBody* body, double gravityX, double gravityY, double damping, double dt)
{
    auto* self = static_cast<PhysicsBody*>(cpBodyGetUserData(body));
    if (!self || cpBodyGetType(body) != CP_BODY_TYPE_DYNAMIC)
        return;
    cpVect gravity = self->_gravityEnabled ? cpv(gravityX, gravityY) : cpvzero;
    double massInverse = 1.0 / cpBodyGetMass(body);  // the mass is always positive
    double moment = cpBodyGetMoment(body);
    // An infinite moment gives zero here, so torque cannot turn a body with rotation disabled.
    double momentInverse = std::isinf(moment) ? 0.0 : 1.0 / moment;

    // Chipmunk passes `damping` as the factor for this whole step, so it is not scaled by dt;
    // gravity and force over mass are accelerations, and are.
    cpVect v = cpvadd(cpvmult(cpBodyGetVelocity(body), damping),
                      cpvmult(cpvadd(gravity, cpvmult(cpBodyGetForce(body), massInverse)), dt));
    double w = cpBodyGetAngularVelocity(body) * damping + cpBodyGetTorque(body) * momentInverse * dt;

    // Dividing keeps the factor between 0 and 1 however large dt * rate gets, where 1 - dt * rate
    // could reverse the motion. A rate of 2 with dt 0.1 gives 1 / 1.2, about 0.833.
    v = cpvmult(v, 1.0 / (1.0 + dt * self->_linearDamping));
    w *= 1.0 / (1.0 + dt * self->_angularDamping);
    // The limits come after damping so that they hold for the final velocity. cpvclamp shortens
    // the vector and keeps its direction.
    if (self->_velocityLimit > 0.0f)
        v = cpvclamp(v, self->_velocityLimit);
    if (self->_angularVelocityLimit > 0.0f)
        w = std::fmax(-self->_angularVelocityLimit, std::fmin(w, static_cast<double>(self->_angularVelocityLimit)));
    if (!self->_rotationEnabled)
        w = 0.0;

    cpBodySetVelocity(body, v);
    cpBodySetAngularVelocity(body, w);
    // Forces and torques count for one step; left in place, a force applied once would act again
    // in the next.
    cpBodySetForce(body, cpvzero);
    cpBodySetTorque(body, 0.0);
}

// ---- identity and masks ----

void PhysicsBody::setGroup(int group)
{
    _group = group;
    for (PhysicsShape* shape : _shapes)
        shape->setGroup(group);
}

void PhysicsBody::setCategoryBitmask(uint32_t bits)
{
    _categoryBitmask = bits;
    for (PhysicsShape* shape : _shapes)
        shape->setCategoryBitmask(bits);
}

void PhysicsBody::setCollisionBitmask(uint32_t bits)
{
    _collisionBitmask = bits;
    for (PhysicsShape* shape : _shapes)
        shape->setCollisionBitmask(bits);
}

void PhysicsBody::setContactTestBitmask(uint32_t bits)
{
    _contactTestBitmask = bits;
    for (PhysicsShape* shape : _shapes)
        shape->setContactTestBitmask(bits);
}

// ---- node coupling ----

void PhysicsBody::nodeChanged(Node* node)
{
    // The exit runs while _node is still the old node. A new node that is not running yet brings
    // the body in later, through nodeEntered.
    nodeExited();
    _node = node;
    if (node && node->isRunning())
        nodeEntered();
}

void PhysicsBody::nodeEntered()
{
    if (PhysicsWorld* world = PhysicsWorld::findForNode(_node))
        world->addBody(this);
}

void PhysicsBody::nodeExited()
{
    // When the whole scene leaves the stage its world only pauses: the bodies stay, so the
    // contacts going on are not reported anew when the scene comes back.
    if (_world && _world->getScene()->isRunning())
        _world->removeBody(this);
}

void PhysicsBody::setWorld(PhysicsWorld* world)
{
    // Set before nodePose, which measures up to this world's scene, and before requestApply, which
    // moves the body to this world's space.
    _world = world;
    // Readable at once; the first step's sync still moves it in full (and re-indexes it).
    _synced = false;
    Vec2 position;
    float angle = 0.0f;
    if (world && nodePose(position, angle)) {
        cpBodySetPosition(_body, cpv(position.x, position.y));
        cpBodySetAngle(_body, angle);
    }
    requestApply();
}

// The body's origin sits at the node's anchor point. On false the outputs may already hold
// unusable numbers, so callers must not read them.
bool PhysicsBody::nodePose(Vec2& position, float& angle) const
{
    if (!_node)
        return false;
    AffineTransform t = transformUpTo(_node, _world ? _world->getScene() : nullptr);
    position = t.apply(_node->getAnchorPointInPoints());
    // The direction of the transformed x axis, which a uniform scale does not change. The result
    // wraps at pi.
    angle = std::atan2(t.b, t.a);
    return finite(position) && std::isfinite(angle);
}

void PhysicsBody::setSimulationPose(const Vec2& position, float angle)
{
    cpBodySetPosition(_body, cpv(position.x, position.y));
    cpBodySetAngle(_body, angle);
    if (_type == Type::STATIC) {
        // The index of static shapes is only rebuilt on request.
        cpSpace* space = cpBodyGetSpace(_body);
        // Chipmunk does not allow reindexing while the space is locked.
        if (space && !cpSpaceIsLocked(space))
            cpSpaceReindexShapesForBody(space, _body);
    }
}

void PhysicsBody::syncFromNode(float dt)
{
    Vec2 position;
    float angle = 0.0f;
    if (!nodePose(position, angle))
        return;
    // Exact comparison works because the stored pose came from nodePose too: an untouched chain of
    // nodes yields the same floats again.
    bool moved = !_synced || position != _syncedPosition || angle != _syncedAngle;
    switch (_type) {
    case Type::DYNAMIC:
        // An unmoved node leaves the pose to the simulation. A moved one carries the body along,
        // and its velocity is kept.
        if (moved)
            setSimulationPose(position, angle);
        break;
    case Type::KINEMATIC:
        // The first sync places the body directly. A velocity worked out from a stale position
        // could fling aside whatever lies between.
        if (!_synced) {
            setSimulationPose(position, angle);
            cpBodySetVelocity(_body, cpvzero);
            cpBodySetAngularVelocity(_body, 0.0);
        } else {
            // Reach the node's pose by the end of the step, moving what lies in the way.
            cpVect from = cpBodyGetPosition(_body);
            // Needs dt above zero. Going from x = 0 to x = 3 in 1/60 second gives 180 points per
            // second.
            cpBodySetVelocity(_body, cpvmult(cpvsub(cpv(position.x, position.y), from), 1.0 / dt));
            // The short way round matters because node angles wrap at pi: from 179 to -179 degrees
            // is a turn of 2 degrees, not of -358.
            cpBodySetAngularVelocity(_body, angleBetween(cpBodyGetAngle(_body), angle) / dt);
        }
        break;
    case Type::STATIC:
        if (moved)
            setSimulationPose(position, angle);
        break;
    }
    _synced = true;
    _syncedPosition = position;
    _syncedAngle = angle;
}

void PhysicsBody::syncToNode()
{
    // Not synced means the world was set after the last syncFromNode, so there is no earlier pose
    // to compare with.
    if (!_node || !_synced)
        return;
    Vec2 position;
    float angle = 0.0f;
    if (!nodePose(position, angle))
        return;
    if (_type == Type::KINEMATIC) {
        // Land exactly on the pose that was aimed at, so no error builds up.
        cpBodySetPosition(_body, cpv(_syncedPosition.x, _syncedPosition.y));
        cpBodySetAngle(_body, _syncedAngle);
        return;
    }
    if (_type != Type::DYNAMIC)
        return;
    if (position != _syncedPosition || angle != _syncedAngle) {
        // The node was moved from a contact callback: that move wins over the simulation's.
        setSimulationPose(position, angle);
    } else {
        writePoseToNode();
        // Read back rather than taken from the body: rounding on the way through the node can
        // change the numbers, and the next syncFromNode would take the difference for a move by
        // the game.
        if (!nodePose(position, angle))
            return;
    }
    _syncedPosition = position;
    _syncedAngle = angle;
}

void PhysicsBody::writePoseToNode()
{
    const Node* root = _world ? _world->getScene() : nullptr;
    // The node's position and rotation are relative to its parent, so the parent's transform has
    // to be undone first.
    AffineTransform parentToRoot = transformUpTo(_node->getParent(), root);
    Vec2 local = parentToRoot.inverse().apply(getPosition());
    // Such a node is positioned by its corner, not its anchor: a local point (50, 40) with the
    // anchor at (10, 5) becomes (40, 35).
    if (_node->isIgnoreAnchorPointForPosition())
        local -= _node->getAnchorPointInPoints();
    _node->setPosition(local);
    if (_rotationEnabled) {
        double parentAngle = std::atan2(parentToRoot.b, parentToRoot.a);
        // A body at 90 degrees under a parent at 30 gives 60, stored in the node as -60.
        double degrees = (cpBodyGetAngle(_body) - parentAngle) * 180.0 / kPi;
        _node->setRotation(static_cast<float>(-degrees));
    }
}

// ---- keeping the simulation in line ----

PhysicsWorld* PhysicsBody::steppingWorld() const
{
    if (_world && _world->isLocked())
        return _world;
    // After setWorld the body can still be in its former world's space. If that world is stepping,
    // the change has to wait for it.
    if (cpSpace* space = cpBodyGetSpace(_body)) {
        auto* world = static_cast<PhysicsWorld*>(cpSpaceGetUserData(space));
        if (world && world->isLocked())
            return world;
    }
    return nullptr;
}

// Chipmunk forbids adding or removing bodies and shapes during a step, so the change is put off
// while a world that concerns this body is locked.
void PhysicsBody::requestApply()
{
    if (PhysicsWorld* world = steppingWorld())
        world->applyAfterStep(this);
    else
        applyChanges();
}

// Compares wanted and actual state and changes what differs, so it can run repeatedly. The order
// counts: drop removed shapes, leave the old space, set type and mass, then join the new space.
void PhysicsBody::applyChanges()
{
    // Each piece leaves its space before detach, so the space never keeps a piece the shape has
    // given up.
    for (PhysicsShape* shape : _removedShapes) {
        for (cpShape* piece : shape->chipmunkShapes())
            if (cpSpace* space = cpShapeGetSpace(piece))
                cpSpaceRemoveShape(space, piece);
        shape->detach();
    }
    _removedShapes.clear();

    cpSpace* current = cpBodyGetSpace(_body);
    cpSpace* wanted = _world ? _world->chipmunkSpace() : nullptr;
    if (current && current != wanted) {
        for (PhysicsShape* shape : _shapes)
            for (cpShape* piece : shape->chipmunkShapes())
                if (cpShapeGetSpace(piece))
                    cpSpaceRemoveShape(current, piece);
        cpSpaceRemoveBody(current, _body);
        current = nullptr;
    }

    cpBodyType type = toChipmunk(_type);
    if (cpBodyGetType(_body) != type)
        cpBodySetType(_body, type);
    // Must follow cpBodySetType, which discards the mass and moment when a body turns dynamic.
    updateMass();

    if (!wanted)
        return;
    if (!current)
        cpSpaceAddBody(wanted, _body);
    // Skips pieces already in the space, so a shape added to a body in the world brings in just
    // its own.
    for (PhysicsShape* shape : _shapes)
        for (cpShape* piece : shape->chipmunkShapes())
            if (!cpShapeGetSpace(piece))
                cpSpaceAddShape(wanted, piece);
}

void PhysicsBody::updateMass()
{
    // Chipmunk accepts mass and moment for dynamic bodies only; the others count as infinitely
    // heavy.
    if (_type != Type::DYNAMIC)
        return;
    double mass = 0.0, momentAtOrigin = 0.0, cx = 0.0, cy = 0.0;
    for (const PhysicsShape* shape : _shapes) {
        double m = shape->getMass();
        mass += m;
        // Shape moments are taken about the body's origin, so they can simply be added up.
        momentAtOrigin += shape->getMoment();
        cx += m * shape->getCenter().x;
        cy += m * shape->getCenter().y;
    }
    cpVect centre = cpvzero;
    double moment = 1.0;
    if (mass > 0.0 && std::isfinite(mass)) {
        centre = cpv(cx / mass, cy / mass);
        // Masses 1 at (0, 0) and 3 at (4, 0) put the centre at (3, 0); a summed moment of 52 then
        // becomes 52 - 4 * 9 = 16.
        moment = momentAtOrigin - mass * cpvlengthsq(centre);  // about the centre of mass
        // Written as a negation so that NaN is caught as well as zero and negative values.
        if (!(moment > 0.0) || !std::isfinite(moment))
            moment = mass;
    } else {
        // Massless shapes (or none yet): a stand-in keeps the simulation sound.
        mass = 1.0;
    }
    if (!_rotationEnabled)
        moment = INFINITY;
    // Chipmunk tracks the centre of gravity and derives the origin from it, so a new centre alone
    // would shift the shapes. Setting the saved origin again keeps them in place.
    cpVect origin = cpBodyGetPosition(_body);
    cpBodySetMass(_body, mass);
    cpBodySetMoment(_body, moment);
    cpBodySetCenterOfGravity(_body, centre);
    cpBodySetPosition(_body, origin);
}

} // namespace engine
