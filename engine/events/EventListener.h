#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class EventDispatcher;
class Node;

// Base of every listener. A listener is registered once, either bound to a node (asked in the
// node's draw order, and only while the node is on the stage and not paused) or with a fixed
// priority. To register the same handlers twice, clone the listener.
//
// A kind defined elsewhere (a physics-contact listener, say) derives from this class, calls
// init() with a listener ID of its own, and reaches its listeners in dispatch order through
// EventDispatcher::visitListeners().
class EventListener : public Ref {
public:
    enum class Type {
        UNKNOWN,
        TOUCH_ONE_BY_ONE,
        TOUCH_ALL_AT_ONCE,
        KEYBOARD,
        ACCELERATION,
        CUSTOM,
        PHYSICS_CONTACT,
        MOUSE_WHEEL
    };
    using ListenerID = std::string;

    // Whether the listener has the handlers its kind needs; an incomplete one is refused.
    virtual bool checkAvailable() = 0;
    // A new, unregistered listener with the same handlers and settings.
    virtual EventListener* clone() = 0;

    // A disabled listener is skipped but stays registered.
    void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    // Paused while its node is off the stage or paused.
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _isRegistered; }

    Type getType() const { return _type; }
    const ListenerID& getListenerID() const { return _listenerID; }
    // The node it is bound to; null for fixed-priority listeners and once removed.
    Node* getAssociatedNode() const { return _node; }
    // Zero for listeners bound to a node.
    int getFixedPriority() const { return _fixedPriority; }

protected:
    EventListener() = default;
    // `callback` is what the dispatcher calls for the events of this listener ID.
    bool init(Type type, const ListenerID& listenerID, std::function<void(Event*)> callback);

    std::function<void(Event*)> _onEvent;

private:
    friend class EventDispatcher;

    Type _type = Type::UNKNOWN;
    ListenerID _listenerID;
    bool _isEnabled = true;
    bool _paused = false;
    bool _isRegistered = false;
    Node* _node = nullptr;   // weak: the node's destructor removes its listeners
    int _fixedPriority = 0;  // never 0 for a fixed-priority listener
};

} // namespace engine
