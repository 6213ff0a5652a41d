#pragma once

#include <functional>

#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"

struct cpSpace;

namespace engine {

class EventListenerPhysicsContact;
class Node;
class PhysicsBody;
class PhysicsContact;
class PhysicsContactPostSolve;
class PhysicsContactPreSolve;
class Scene;

// The simulation of one scene, in points, points per second and points per second squared.
//
// It steps with the frame at a fixed 1/60 s, a few steps at most per frame, and only while its
// scene is the one on the stage. Contacts are decided by the shapes' masks, not by the
// simulation's own filters, so that a contact can be reported between shapes that do not
// collide. Contacts go to the EventListenerPhysicsContact listeners of the event dispatcher,
// which may refuse a pair in their begin handler.
class PhysicsWorld {
public:
    static constexpr float FIXED_STEP = 1.0f / 60.0f;  // seconds
    static constexpr int DEFAULT_MAX_STEPS_PER_FRAME = 4;
    static constexpr float DEFAULT_GRAVITY_Y = -980.0f;  // about Earth's at 100 points per metre

    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene that owns the world; body poses are in its space.
    Scene* getScene() const { return _scene; }

    void setGravity(const Vec2& gravity);
    Vec2 getGravity() const;
    // Simulated seconds per second of frame time: 0 freezes the world.
    void setSpeed(float speed);
    float getSpeed() const { return _speed; }
    // Off: the frame leaves the world alone and the owner calls step().
    void setAutoStep(bool autoStep) { _autoStep = autoStep; }
    bool isAutoStep() const { return _autoStep; }
    // Caps the catching up after a slow frame; the time beyond it is dropped.
    void setMaxStepsPerFrame(int steps) { _maxStepsPerFrame = steps > 0 ? steps : 1; }
    int getMaxStepsPerFrame() const { return _maxStepsPerFrame; }

    // A frame's time: runs as many fixed steps as have fallen due.
    void update(float dt);
    // One step of `dt` seconds now: bodies take their nodes' poses, the simulation runs with
    // its contact callbacks, changes asked for meanwhile are applied, and the dynamic bodies
    // move their nodes.
    void step(float dt);
    // True inside a step; bodies and shapes added or removed then join or leave after it.
    bool isLocked() const { return _locked; }

    // Bodies join and leave through their nodes; a body may be added without a node.
    void addBody(PhysicsBody* body);
    void removeBody(PhysicsBody* body);
    const RefVector<PhysicsBody*>& getAllBodies() const { return _bodies; }

    // The world of the nearest scene around `node` that has one, or null.
    static PhysicsWorld* findForNode(const Node* node);
    // The frame hook: steps the world of the scene on the stage.
    static void stepRunningScene(Scene* running, float dt);

private:
    friend class PhysicsBody;
    struct Handlers;  // the simulation's contact callbacks

    cpSpace* chipmunkSpace() const { return _space; }
    void applyAfterStep(PhysicsBody* body);
    void applyDeferred();
    // Contacts reach listeners only while the scene is the one on the stage.
    bool isDelivering() const;
    // Calls `handler` for each contact listener in dispatch order while contacts are delivered.
    void visitContactListeners(const std::function<void(EventListenerPhysicsContact&)>& handler);

    bool dispatchBegin(PhysicsContact& contact);
    bool dispatchPreSolve(PhysicsContact& contact, PhysicsContactPreSolve& solve);
    void dispatchPostSolve(PhysicsContact& contact, const PhysicsContactPostSolve& solve);
    void dispatchSeparate(PhysicsContact& contact);

    Scene* _scene;                 // weak: the scene owns the world
    cpSpace* _space = nullptr;     // owned
    RefVector<PhysicsBody*> _bodies;
    RefVector<PhysicsBody*> _pending;  // bodies whose changes wait for the step to end

    float _speed = 1.0f;
    bool _autoStep = true;
    int _maxStepsPerFrame = DEFAULT_MAX_STEPS_PER_FRAME;
    double _accumulator = 0.0;     // seconds of simulation due, less than one step after a frame
    bool _locked = false;
};

} // namespace engine
