#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Scene* Scene::create()
{
    return createAutoreleased<Scene>();
}

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scene::~Scene()
{
    // The world lets go of its bodies before the children, which hold them, are released.
    _physicsWorld.reset();
}

bool Scene::init()
{
    setContentSize(SceneManager::getInstance()->getWinSize());
    return true;
}

Scene* Scene::createWithPhysics()
{
    Scene* scene = new Scene();
    if (!scene->initWithPhysics()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::initWithPhysics()
{
    // Not the overridable init: a subclass whose init asks for physics would call itself.
    if (!Scene::init())
        return false;
    if (!_physicsWorld)
        _physicsWorld = std::make_unique<PhysicsWorld>(this);
    SceneManager::getInstance()->setPostActionStep(&PhysicsWorld::stepRunningScene);
    return true;
}

} // namespace engine
