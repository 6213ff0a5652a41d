/*
 * Lets a scene be shifted by moving a node. init places the camera at the window's centre and
 * remembers that point as home; the view transform is the way from the current position back to
 * home. A scene without a camera gets the identity transform.
 */
#include "engine/nodes/Camera.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Camera* Camera::create()
{
    return createAutoreleased<Camera>();
}

bool Camera::init()
{
    const Size& win = SceneManager::getInstance()->getWinSize();
    _home = Vec2(win.width * 0.5f, win.height * 0.5f);
    setPosition(_home);
    return true;
}

Camera* Camera::getDefaultCamera(Scene* scene)
{
    if (!scene)
        return nullptr;
    if (Camera* camera = findCamera(scene))
        return camera;
    Camera* camera = Camera::create();
    scene->addChild(camera);
    return camera;
}

Camera* Camera::findCamera(const Scene* scene)
{
    if (!scene)
        return nullptr;
    // Only direct children count, and the first camera among them wins.
    for (Node* child : scene->getChildren())
        if (Camera* camera = dynamic_cast<Camera*>(child))
            return camera;
    return nullptr;
}

AffineTransform Camera::getViewTransform(const Scene* scene)
{
    const Camera* camera = findCamera(scene);
    return camera ? camera->getViewTransform() : AffineTransform::IDENTITY;
}

AffineTransform Camera::getViewTransform() const
{
    // With home at (400, 300) and the camera at (500, 300) the scene moves by (-100, 0), which
    // brings design point x 500 to the centre at 400.
    Vec2 offset = _home - _position;
    return AffineTransform::translation(offset.x, offset.y);
}

void Camera::visit(Renderer*, const AffineTransform&, bool)
{
    // A camera draws nothing, and neither do nodes hung under it.
}

} // namespace engine
