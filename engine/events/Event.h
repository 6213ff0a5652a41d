#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that happened, handed to listeners. Events live for one dispatch, usually on the
// stack of whoever dispatches them.
class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, ACCELERATION, CUSTOM, PHYSICS_CONTACT };

    explicit Event(Type type) : _type(type) {}

    Type getType() const { return _type; }
    // Listeners after the current one get nothing more of this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (null for fixed-priority listeners); set by
    // whoever delivers the event.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;  // weak
};

} // namespace engine
