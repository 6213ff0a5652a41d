/*
 * Shared final step of the derived init() methods: stores their callback and starts the listener
 * enabled, unpaused and unregistered.
 */
#include "engine/events/EventListener.h"

namespace engine {

bool EventListener::init(Type type, const ListenerID& listenerID, std::function<void(Event*)> callback)
{
    _type = type;
    _listenerID = listenerID;
    _onEvent = std::move(callback);
    _isEnabled = true;
    _paused = false;
    _isRegistered = false;
    return true;
}

} // namespace engine
