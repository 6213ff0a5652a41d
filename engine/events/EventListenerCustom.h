#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Hears the custom events of one name; the name is its listener ID.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);

    bool checkAvailable() override;
    EventListenerCustom* clone() override;

    // Public so that the create pattern can construct; prefer create().
    EventListenerCustom() = default;
    bool init(const std::string& eventName, const Callback& callback);

private:
    Callback _onCustomEvent;
};

} // namespace engine
