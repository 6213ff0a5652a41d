#pragma once

#include <functional>

#include "engine/events/KeyCode.h"
#include "engine/math/Vec2.h"

namespace engine {

// Carries fingers, the mouse wheel and keys from the window (or a test harness) into the frame:
// each event is queued on the scene manager and delivered in the next frame's input step, with
// its point mapped from the window's design space into the running scene's (through its camera).
//
// The receivers are replaceable (tests listen there); by default they are the scene manager's
// event dispatcher (the wheel goes to its wheel listeners).
class InputRouter {
public:
    enum Phase { Began, Moved, Ended, Cancelled };
    using TouchReceiver = std::function<void(Phase phase, int id, const Vec2& location)>;
    using KeyReceiver = std::function<void(int keyCode, bool pressed)>;
    using WheelReceiver = std::function<void(const Vec2& location, const Vec2& notches)>;

    // Key codes the window sends (KeyCode values).
    static constexpr int KEY_BACK = static_cast<int>(KeyCode::KEY_BACK);
    static constexpr int KEY_MENU = static_cast<int>(KeyCode::KEY_MENU);

    // `location` in design points, y up.
    static void touch(Phase phase, int id, const Vec2& location);
    static void key(int keyCode, bool pressed);
    // A turn of the wheel with the pointer at `location` (design points, y up); `notches` x to
    // the right, y away from the user.
    static void wheel(const Vec2& location, const Vec2& notches);

    // Null restores the default receiver.
    static void setTouchReceiver(TouchReceiver receiver);
    static void setKeyReceiver(KeyReceiver receiver);
    static void setWheelReceiver(WheelReceiver receiver);
};

} // namespace engine
