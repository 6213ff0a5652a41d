#pragma once

#include <functional>

#include "engine/events/EventListener.h"
#include "engine/math/Vec2.h"

namespace engine {

class EventDispatcher;

// Hears the mouse wheel of a desktop window. The listeners are asked in dispatch order (topmost
// node first); the first one whose handler takes the turn ends its delivery.
class EventListenerMouseWheel : public EventListener {
public:
    static const ListenerID LISTENER_ID;
    // `location`: the pointer in world space, y up. `notches`: how far the wheel turned, in
    // notches (fractions from fine-grained devices), x to the right and y away from the user.
    // True when the listener took the turn.
    using Callback = std::function<bool(const Vec2& location, const Vec2& notches)>;

    static EventListenerMouseWheel* create(const Callback& callback);
    // Delivers one turn to the dispatcher's wheel listeners; true when one of them took it.
    static bool dispatch(EventDispatcher* dispatcher, const Vec2& location, const Vec2& notches);

    bool checkAvailable() override;
    EventListenerMouseWheel* clone() override;

    // Public so that the create pattern can construct; prefer create().
    EventListenerMouseWheel() = default;
    bool init(const Callback& callback);

private:
    Callback _onWheel;
};

} // namespace engine
