#pragma once

#include <functional>

// The desktop side of the app's own Java class: the exit dialog, asked with a two-button
// message box. Leaving ends the main loop; either answer then reports the dialog done.
class MyAppLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/lumbrastel/MyAppLibrary";

    // Asks the player; true means leave. The default asks with SDL's message box and stays
    // in the game when none can be shown (headless runs).
    using Asker = std::function<bool()>;

    static void registerMethods();
    // Null restores the message box (tests give their own answer).
    static void setAsker(Asker asker);
};
