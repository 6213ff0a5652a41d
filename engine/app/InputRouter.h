#pragma once

#include <functional>

#include "engine/math/Vec2.h"

namespace engine {

// Carries fingers and keys from the window (or a test harness) into the frame: each event is
// queued on the scene manager and delivered in the next frame's input step, with its point
// mapped from the window's design space into the running scene's (through its camera).
//
// The receivers are replaceable functions so that the window does not depend on how the
// scene dispatches events; by default they go to the scene manager's event dispatcher.
class InputRouter {
public:
    enum Phase { Began, Moved, Ended, Cancelled };
    using TouchReceiver = std::function<void(Phase phase, int id, const Vec2& location)>;
    using KeyReceiver = std::function<void(int keyCode, bool pressed)>;

    // Key codes the window sends.
    static constexpr int KEY_BACK = 6;
    static constexpr int KEY_MENU = 15;

    // `location` in design points, y up.
    static void touch(Phase phase, int id, const Vec2& location);
    static void key(int keyCode, bool pressed);

    // Null restores the default receiver.
    static void setTouchReceiver(TouchReceiver receiver);
    static void setKeyReceiver(KeyReceiver receiver);
};

} // namespace engine
