/*
 * Carries a copy of one accelerometer reading to listeners, so the caller's reading need not
 * outlive the event's construction.
 */
#pragma once

#include "engine/events/Acceleration.h"
#include "engine/events/Event.h"

namespace engine {

// A new accelerometer reading.
class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& value) : Event(Type::ACCELERATION), _acceleration(value) {}

    const Acceleration& getAcceleration() const { return _acceleration; }

private:
    Acceleration _acceleration;
};

} // namespace engine
