/*
 * Queues touches, wheel turns and keys on the scene manager and, when the queue runs, hands each
 * one to a replaceable receiver. Both the receiver and the camera mapping are looked up inside the
 * queued lambda, so a receiver swapped or a camera moved in the meantime also counts for events
 * already waiting. The default receivers pass events to the scene manager's event dispatcher. The
 * receivers are process-wide, so one set by a test stays until it is set again.
 */
#include "engine/app/InputRouter.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouseWheel.h"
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

void dispatchWheel(const Vec2& location, const Vec2& notches)
{
    EventListenerMouseWheel::dispatch(SceneManager::getInstance()->getEventDispatcher(), location, notches);
}

// The point of an event queued earlier, in the running scene's space now.
Vec2 toScene(const Vec2& location)
{
    SceneManager* manager = SceneManager::getInstance();
    return Camera::getViewTransform(manager->getRunningScene()).inverse().apply(location);
}

InputRouter::TouchReceiver& touchReceiver()
{
    // A function-local static holds the default from its first use, so setting a receiver does not
    // depend on the order of static initialisation.
    static InputRouter::TouchReceiver receiver = dispatchTouch;
    return receiver;
}

InputRouter::KeyReceiver& keyReceiver()
{
    static InputRouter::KeyReceiver receiver = dispatchKey;
    return receiver;
}

InputRouter::WheelReceiver& wheelReceiver()
{
    static InputRouter::WheelReceiver receiver = dispatchWheel;
    return receiver;
}

} // namespace

void InputRouter::touch(Phase phase, int id, const Vec2& location)
{
    SceneManager::getInstance()->queueInput([phase, id, location]() {
        // The camera may have moved since the event was queued: map it when it is delivered.
        touchReceiver()(phase, id, toScene(location));
    });
}

void InputRouter::wheel(const Vec2& location, const Vec2& notches)
{
    // Only the location goes through the camera; the notches are an amount of turning, not a
    // point.
    SceneManager::getInstance()->queueInput([location, notches]() { wheelReceiver()(toScene(location), notches); });
}

void InputRouter::key(int keyCode, bool pressed)
{
    SceneManager::getInstance()->queueInput([keyCode, pressed]() { keyReceiver()(keyCode, pressed); });
}

void InputRouter::setTouchReceiver(TouchReceiver receiver)
{
    // Calling an empty std::function throws, so null is swapped for the default here rather than
    // tested at each delivery.
    touchReceiver() = receiver ? std::move(receiver) : TouchReceiver(dispatchTouch);
}

void InputRouter::setKeyReceiver(KeyReceiver receiver)
{
    keyReceiver() = receiver ? std::move(receiver) : KeyReceiver(dispatchKey);
}

void InputRouter::setWheelReceiver(WheelReceiver receiver)
{
    wheelReceiver() = receiver ? std::move(receiver) : WheelReceiver(dispatchWheel);
}

} // namespace engine
