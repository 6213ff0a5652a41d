#pragma once

#include <string>

namespace engine {

// The command line of the desktop program.
struct LaunchOptions {
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;
    static constexpr int MAX_SIDE = 16384;  // points; larger windows are not drawn anyway

    int width = DEFAULT_WIDTH;    // window size in points (--size WxH)
    int height = DEFAULT_HEIGHT;
    bool headless = false;        // --headless: off-screen video, dummy audio
    int frames = 0;               // --frames N: stop after N frames (0 = run until closed)
    std::string screenshot;       // --screenshot FILE.png: save the last frame
    // The first bad option, said in one line with how to write it; empty when all were good.
    std::string error;

    // Reads the options it knows and stops at the first bad one, which `error` names; other
    // arguments are left to the game.
    static LaunchOptions parse(int argc, const char* const* argv);
};

} // namespace engine
