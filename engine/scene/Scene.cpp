#include "engine/scene/Scene.h"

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

bool Scene::init()
{
    setContentSize(SceneManager::getInstance()->getWinSize());
    return true;
}

} // namespace engine
