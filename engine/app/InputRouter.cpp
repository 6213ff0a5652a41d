#include "engine/app/InputRouter.h"

#include "engine/base/Log.h"
#include "engine/nodes/Camera.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

void dispatchTouch(InputRouter::Phase phase, int id, const Vec2& location)
{
    log::debug("input", "touch %d phase %d at (%.1f, %.1f)", id, static_cast<int>(phase), location.x, location.y);
}

void dispatchKey(int keyCode, bool pressed)
{
    log::debug("input", "key %d %s", keyCode, pressed ? "pressed" : "released");
}

InputRouter::TouchReceiver& touchReceiver()
{
    static InputRouter::TouchReceiver receiver = dispatchTouch;
    return receiver;
}

InputRouter::KeyReceiver& keyReceiver()
{
    static InputRouter::KeyReceiver receiver = dispatchKey;
    return receiver;
}

} // namespace

void InputRouter::touch(Phase phase, int id, const Vec2& location)
{
    SceneManager::getInstance()->queueInput([phase, id, location]() {
        // The camera may have moved since the event was queued: map it when it is delivered.
        SceneManager* manager = SceneManager::getInstance();
        Vec2 world = Camera::getViewTransform(manager->getRunningScene()).inverse().apply(location);
        touchReceiver()(phase, id, world);
    });
}

void InputRouter::key(int keyCode, bool pressed)
{
    SceneManager::getInstance()->queueInput([keyCode, pressed]() { keyReceiver()(keyCode, pressed); });
}

void InputRouter::setTouchReceiver(TouchReceiver receiver)
{
    touchReceiver() = receiver ? std::move(receiver) : TouchReceiver(dispatchTouch);
}

void InputRouter::setKeyReceiver(KeyReceiver receiver)
{
    keyReceiver() = receiver ? std::move(receiver) : KeyReceiver(dispatchKey);
}

} // namespace engine
