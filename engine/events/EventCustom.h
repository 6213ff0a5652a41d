#pragma once

#include <string>

#include "engine/events/Event.h"

namespace engine {

// A named event with an opaque payload; its listeners register under the same name.
class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

    const std::string& getEventName() const { return _eventName; }
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

private:
    std::string _eventName;
    void* _userData = nullptr;  // not owned
};

} // namespace engine
