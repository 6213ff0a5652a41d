#pragma once

#include <string>

namespace engine {

// The command line of the desktop program.
struct LaunchOptions {
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    int width = DEFAULT_WIDTH;    // window size in points (--size WxH)
    int height = DEFAULT_HEIGHT;
    bool headless = false;        // --headless: off-screen video, dummy audio
    int frames = 0;               // --frames N: stop after N frames (0 = run until closed)
    std::string screenshot;       // --screenshot FILE.png: save the last frame

    // Reads the options it knows; a bad value keeps the default and logs a line, other
    // arguments are left to the game.
    static LaunchOptions parse(int argc, const char* const* argv);
};

} // namespace engine
