#pragma once

#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

// The root of a screen. It fills the window and places its lower-left corner at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    // A scene with a physics world of its own, stepped while the scene is on the stage.
    static Scene* createWithPhysics();
    bool initWithPhysics();
    // Null for a scene made without physics.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }

    // Public so that subclasses and the create pattern can construct; prefer create().
    Scene();
    ~Scene() override;

protected:
    std::unique_ptr<PhysicsWorld> _physicsWorld;
};

} // namespace engine
