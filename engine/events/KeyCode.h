#pragma once

namespace engine {

// Keys as listeners see them. The numbers of the back and menu keys are fixed because the
// game compares them as plain integers; the desktop window maps its own keys onto these.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,   // Escape or Backspace on the desktop
    KEY_MENU = 15,  // F1 on the desktop
    KEY_SPACE = 32,
    KEY_ENTER = 35,
    KEY_LEFT_ARROW = 40,
    KEY_RIGHT_ARROW = 41,
    KEY_UP_ARROW = 42,
    KEY_DOWN_ARROW = 43,
};

} // namespace engine
