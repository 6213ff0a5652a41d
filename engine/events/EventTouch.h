#pragma once

#include <vector>

#include "engine/events/Event.h"

namespace engine {

class Touch;

// One phase of one or more fingers.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::TOUCH), _eventCode(code), _touches(std::move(touches)) {}

    EventCode getEventCode() const { return _eventCode; }
    // Not retained: the dispatcher keeps them alive for the dispatch.
    const std::vector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _eventCode;
    std::vector<Touch*> _touches;
};

} // namespace engine
