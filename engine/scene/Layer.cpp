/*
 * Sets the anchor behaviour at construction and reads the window size once, in init(), which
 * overrides call to get it.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/SceneManager.h"

namespace engine {

Layer* Layer::create()
{
    return createAutoreleased<Layer>();
}

Layer::Layer()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Layer::init()
{
    setContentSize(SceneManager::getInstance()->getWinSize());
    return true;
}

} // namespace engine
