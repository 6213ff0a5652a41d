/*
 * Runs a Chipmunk space for one scene in fixed steps and reports touching shapes to that scene's
 * contact listeners. Frame time goes from stepRunningScene to update, which cuts it into calls of
 * step; a step takes node state into the bodies, runs Chipmunk, applies postponed changes and
 * writes the results back to the nodes. While Chipmunk runs, the Handlers callbacks test the masks
 * of each pair and call the dispatch methods. _locked marks that run and blocks nested stepping,
 * and _pending holds the bodies whose changes wait for its end.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>

#include <cmath>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

namespace {

// Kept on each pair of touching shapes from its begin callback until it parts.
constexpr uintptr_t kReported = 1;  // the listeners were told that the pair began

} // namespace

// Chipmunk's callbacks, with the world passed as data. Chipmunk calls begin when a pair starts to
// touch, preSolve and postSolve around the solving of each step in which it collides, and separate
// when it parts.
struct PhysicsWorld::Handlers {
    static bool shapesOf(cpArbiter* arbiter, PhysicsShape*& a, PhysicsShape*& b)
    {
        cpShape* shapeA = nullptr;
        cpShape* shapeB = nullptr;
        cpArbiterGetShapes(arbiter, &shapeA, &shapeB);
        a = static_cast<PhysicsShape*>(cpShapeGetUserData(shapeA));
        b = static_cast<PhysicsShape*>(cpShapeGetUserData(shapeB));
        return a && b;
    }

    static bool reported(cpArbiter* arbiter)
    {
        return (reinterpret_cast<uintptr_t>(cpArbiterGetUserData(arbiter)) & kReported) != 0;
    }

    static cpBool begin(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        auto* world = static_cast<PhysicsWorld*>(data);
        // Cleared first, so that each early return leaves the pair unreported and the later
        // callbacks stay silent about it.
        cpArbiterSetUserData(arbiter, nullptr);
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        if (!shapesOf(arbiter, a, b))
            return cpFalse;
        // A body taken out during this step stays in the simulation until the step ends.
        if (!a->getBody() || !b->getBody() || a->getBody()->getWorld() != world || b->getBody()->getWorld() != world)
            return cpFalse;
        bool collide = a->collidesWith(*b);
        if (!a->reportsContactWith(*b) || !world->isDelivering())
            return collide;
        // A pair can be reported without colliding. If this then returns false, through the masks
        // or a listener, Chipmunk ignores the pair until it parts, so its listeners hear of the
        // separation but get no solve callbacks.
        cpArbiterSetUserData(arbiter, reinterpret_cast<cpDataPointer>(kReported));
        PhysicsContact contact(arbiter, a, b, PhysicsContact::EventCode::BEGIN);
        if (!world->dispatchBegin(contact))
            collide = false;
        return collide;
    }

    static cpBool preSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        if (!shapesOf(arbiter, a, b))
            return cpTrue;
        // Masks changed while the shapes touch take effect at once.
        if (!a->collidesWith(*b)) {
            // Ignoring lasts until the shapes part, so masks restored before then do not bring the
            // collision back.
            cpArbiterIgnore(arbiter);
            return cpFalse;
        }
        if (!reported(arbiter))
            return cpTrue;
        PhysicsContact contact(arbiter, a, b, PhysicsContact::EventCode::PRESOLVE);
        PhysicsContactPreSolve solve(arbiter);
        // A refusal here skips the collision for this step only, and the listeners are asked again
        // on the next.
        return static_cast<PhysicsWorld*>(data)->dispatchPreSolve(contact, solve);
    }

    static void postSolve(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        if (!reported(arbiter) || !shapesOf(arbiter, a, b))
            return;
        PhysicsContact contact(arbiter, a, b, PhysicsContact::EventCode::POSTSOLVE);
        static_cast<PhysicsWorld*>(data)->dispatchPostSolve(contact, PhysicsContactPostSolve(arbiter));
    }

    static void separate(cpArbiter* arbiter, cpSpace*, cpDataPointer data)
    {
        auto* world = static_cast<PhysicsWorld*>(data);
        // Read before the next line wipes the flag.
        bool wasReported = reported(arbiter);
        cpArbiterSetUserData(arbiter, nullptr);
        PhysicsShape* a = nullptr;
        PhysicsShape* b = nullptr;
        // Shapes also part when a body leaves the world; that ends the contact silently.
        if (!wasReported || !world->isLocked() || !shapesOf(arbiter, a, b))
            return;
        PhysicsContact contact(arbiter, a, b, PhysicsContact::EventCode::SEPARATE);
        world->dispatchSeparate(contact);
    }
};

PhysicsWorld::PhysicsWorld(Scene* scene) : _scene(scene), _space(cpSpaceNew())
{
    cpSpaceSetUserData(_space, this);
    cpSpaceSetGravity(_space, cpv(0.0, DEFAULT_GRAVITY_Y));
    // Half a point of overlap is allowed, which keeps resting contacts steady at this scale.
    cpSpaceSetCollisionSlop(_space, 0.5);
    // The default handler serves pairs that have no handler for their own collision types.
    cpCollisionHandler* handler = cpSpaceAddDefaultCollisionHandler(_space);
    handler->beginFunc = &Handlers::begin;
    handler->preSolveFunc = &Handlers::preSolve;
    handler->postSolveFunc = &Handlers::postSolve;
    handler->separateFunc = &Handlers::separate;
    handler->userData = this;
}

PhysicsWorld::~PhysicsWorld()
{
    // Empty the space of everything in it, bodies waiting to leave included.
    std::vector<cpShape*> shapes;
    std::vector<cpBody*> bodies;
    // Chipmunk does not allow removals while it walks the space, so everything is collected before
    // anything is taken out.
    cpSpaceEachShape(_space, [](cpShape* shape, void* out) { static_cast<std::vector<cpShape*>*>(out)->push_back(shape); },
                     &shapes);
    cpSpaceEachBody(_space, [](cpBody* body, void* out) { static_cast<std::vector<cpBody*>*>(out)->push_back(body); },
                    &bodies);
    for (cpShape* shape : shapes)
        cpSpaceRemoveShape(_space, shape);
    for (cpBody* body : bodies)
        cpSpaceRemoveBody(_space, body);
    // The space is already empty, so the bodies only need to forget this world. They outlive it if
    // something else holds them.
    for (PhysicsBody* body : _bodies)
        body->_world = nullptr;
    _bodies.clear();
    _pending.clear();
    cpSpaceFree(_space);
}

void PhysicsWorld::setGravity(const Vec2& gravity)
{
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y)) {
        log::error("physics", "PhysicsWorld::setGravity: (%g, %g) is not a finite gravity", gravity.x, gravity.y);
        return;
    }
    cpSpaceSetGravity(_space, cpv(gravity.x, gravity.y));
}

Vec2 PhysicsWorld::getGravity() const
{
    cpVect g = cpSpaceGetGravity(_space);
    return Vec2(static_cast<float>(g.x), static_cast<float>(g.y));
}

// Scales the time that update collects: 2 makes steps fall due twice as often, and 0 stops them.
// The length of a step stays the same.
void PhysicsWorld::setSpeed(float speed)
{
    if (!std::isfinite(speed) || speed < 0.0f) {
        log::error("physics", "PhysicsWorld::setSpeed: %g is not a speed (0 or more)", speed);
        return;
    }
    _speed = speed;
}

// Time that does not fill a step is carried over: a frame worth 2.5 steps runs 2, if the cap
// allows, and leaves 0.5 for the next frame. The loop asks isDelivering each time because a
// callback may have popped the scene.
void PhysicsWorld::update(float dt)
{
    if (!std::isfinite(dt) || dt <= 0.0f || _locked)
        return;
    _accumulator += static_cast<double>(dt) * _speed;
    // A frame of exactly one step must give one step despite rounding.
    const double due = FIXED_STEP * (1.0 - 1e-6);
    int steps = 0;
    while (_accumulator >= due && steps < _maxStepsPerFrame && isDelivering()) {
        _accumulator -= FIXED_STEP;
        step(FIXED_STEP);
        ++steps;
    }
    // Whole steps left over are dropped, so a slow frame cannot build up a debt: with a cap of 3,
    // a frame worth 5.5 steps runs 3 and forgets 2.5. The rounding allowance can also leave a tiny
    // negative rest, which is set to zero.
    if (_accumulator >= due || _accumulator < 0.0)
        _accumulator = 0.0;
}

void PhysicsWorld::step(float dt)
{
    if (!std::isfinite(dt) || dt <= 0.0f || _locked)
        return;
    // Bodies may join or leave from the nodes' setters: walk a copy.
    RefVector<PhysicsBody*> bodies(_bodies);
    for (PhysicsBody* body : bodies) {
        // Syncing an earlier body may have taken this one out of the world.
        if (body->_world != this)
            continue;
        // Taken off the stage while the scene was away, when no exit was seen.
        if (body->_node && !body->_node->isRunning()) {
            removeBody(body);
            continue;
        }
        body->syncFromNode(dt);
    }
    // A listener that calls update or step from inside the run returns at once because of this
    // flag.
    _locked = true;
    cpSpaceStep(_space, dt);
    _locked = false;
    // Chipmunk refuses additions and removals during its step, so they are made here. The lock is
    // already off, which keeps separate silent for pairs that part through a removal.
    applyDeferred();
    // The postponed changes may have altered the list, so a fresh copy is taken.
    bodies = _bodies;
    for (PhysicsBody* body : bodies)
        if (body->_world == this)
            body->syncToNode();
}

// A body belongs to one world at a time, so it leaves its old one first. Adding it twice does
// nothing.
void PhysicsWorld::addBody(PhysicsBody* body)
{
    if (!body || body->_world == this)
        return;
    if (body->_world)
        body->_world->removeBody(body);
    _bodies.pushBack(body);
    body->setWorld(this);
}

void PhysicsWorld::removeBody(PhysicsBody* body)
{
    if (!body || body->_world != this)
        return;
    // Held because _bodies may have the last reference, and setWorld is still to be called on the
    // body.
    RefPtr<PhysicsBody> keep(body);
    _bodies.eraseObject(body);
    body->setWorld(nullptr);
}

// A body that changes several times in one step is queued once.
void PhysicsWorld::applyAfterStep(PhysicsBody* body)
{
    if (!_pending.contains(body))
        _pending.pushBack(body);
}

void PhysicsWorld::applyDeferred()
{
    RefVector<PhysicsBody*> pending;
    // Swapped out first, so that a body queued by applyChanges goes into the new _pending and not
    // into the list being walked.
    std::swap(pending, _pending);
    for (PhysicsBody* body : pending)
        body->applyChanges();
}

// False as soon as the scene is covered or popped, even if it still counts as running.
bool PhysicsWorld::isDelivering() const
{
    SceneManager* manager = SceneManager::getInstance();
    return _scene->isRunning() && manager->getTopScene() == _scene;
}

// ---- listeners ----

void PhysicsWorld::visitContactListeners(const std::function<void(EventListenerPhysicsContact&)>& handler)
{
    _scene->getEventDispatcher()->visitListeners(EventListenerPhysicsContact::LISTENER_ID, [&](EventListener* listener) {
        // A callback may pop the scene: the pairs met after that are not reported.
        if (!isDelivering())
            return false;
        handler(*static_cast<EventListenerPhysicsContact*>(listener));
        return true;
    });
}

bool PhysicsWorld::dispatchBegin(PhysicsContact& contact)
{
    // One refusal is enough, but the remaining listeners are still told. With no listener the
    // contact is accepted.
    bool accept = true;
    visitContactListeners([&](EventListenerPhysicsContact& listener) {
        if (listener.onContactBegin && !listener.onContactBegin(contact))
            accept = false;
    });
    return accept;
}

bool PhysicsWorld::dispatchPreSolve(PhysicsContact& contact, PhysicsContactPreSolve& solve)
{
    bool accept = true;
    visitContactListeners([&](EventListenerPhysicsContact& listener) {
        if (listener.onContactPreSolve && !listener.onContactPreSolve(contact, solve))
            accept = false;
    });
    return accept;
}

void PhysicsWorld::dispatchPostSolve(PhysicsContact& contact, const PhysicsContactPostSolve& solve)
{
    visitContactListeners([&](EventListenerPhysicsContact& listener) {
        if (listener.onContactPostSolve)
            listener.onContactPostSolve(contact, solve);
    });
}

void PhysicsWorld::dispatchSeparate(PhysicsContact& contact)
{
    visitContactListeners([&](EventListenerPhysicsContact& listener) {
        if (listener.onContactSeparate)
            listener.onContactSeparate(contact);
    });
}

// ---- finding and stepping ----

PhysicsWorld* PhysicsWorld::findForNode(const Node* node)
{
    // Starts at the node itself and climbs. A scene without a world is passed over, and a null
    // node gives null.
    for (const Node* n = node; n; n = n->getParent()) {
        if (const auto* scene = dynamic_cast<const Scene*>(n))
            if (PhysicsWorld* world = scene->getPhysicsWorld())
                return world;
    }
    return nullptr;
}

void PhysicsWorld::stepRunningScene(Scene* running, float dt)
{
    // A scene that was covered or popped this frame is still the running one until the next
    // frame starts, but it is off the stage already.
    if (!running || running != SceneManager::getInstance()->getTopScene())
        return;
    PhysicsWorld* world = running->getPhysicsWorld();
    if (!world || !world->_autoStep)
        return;
    // The scheduler's time scale multiplies with the world's own speed: 0.02 seconds at a scale of
    // 0.5 and a speed of 2 add 0.02 to the accumulator.
    world->update(dt * running->getScheduler()->getTimeScale());
}

} // namespace engine
