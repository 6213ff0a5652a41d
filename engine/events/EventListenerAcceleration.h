#pragma once

#include <functional>

#include "engine/events/Acceleration.h"
#include "engine/events/EventListener.h"

namespace engine {

// Hears accelerometer readings.
class EventListenerAcceleration : public EventListener {
public:
    static const ListenerID LISTENER_ID;
    using Callback = std::function<void(Acceleration*, Event*)>;

    static EventListenerAcceleration* create(const Callback& callback);

    bool checkAvailable() override;
    EventListenerAcceleration* clone() override;

    // Public so that the create pattern can construct; prefer create().
    EventListenerAcceleration() = default;
    bool init(const Callback& callback);

private:
    Callback _onAccelerationEvent;
};

} // namespace engine
