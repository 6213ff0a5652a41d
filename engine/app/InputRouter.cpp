#include "engine/app/InputRouter.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/nodes/Camera.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {

void dispatchTouch(InputRouter::Phase phase, int id, const Vec2& location)
{
    EventDispatcher* dispatcher = SceneManager::getInstance()->getEventDispatcher();
    switch (phase) {
    case InputRouter::Began: dispatcher->handleTouchBegan(id, location); break;
    case InputRouter::Moved: dispatcher->handleTouchMoved(id, location); break;
    case InputRouter::Ended: dispatcher->handleTouchEnded(id, location); break;
    case InputRouter::Cancelled: dispatcher->handleTouchCancelled(id, location); break;
    }
}

void dispatchKey(int keyCode, bool pressed)
{
    SceneManager::getInstance()->getEventDispatcher()->handleKey(static_cast<KeyCode>(keyCode), pressed);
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
