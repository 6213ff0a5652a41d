#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/app/LaunchOptions.h"

namespace engine {

class View;
class Window;

// What the drawing surface is asked for. SDL_Renderer needs none of it; it is kept so the
// application states its wishes where a GL surface would take them.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The application object: the platform layer makes one, runs it, and calls its hooks.
// One exists at a time.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application made last, or null.
    static Application* getInstance();

    // Called once the window and view exist; false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The window lost focus or was minimised.
    virtual void applicationDidEnterBackground() {}
    // The window is back.
    virtual void applicationWillEnterForeground() {}
    // Called before the window opens, to state the surface it wants.
    virtual void initGLContextAttrs() {}

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static const GLContextAttrs& getGLContextAttrs();

    // The exit status of a command line with a bad option value.
    static constexpr int EXIT_BAD_OPTION = 2;

    // Opens the window, launches, runs frames at 60 a second (the logic always steps 1/60 s)
    // until the window closes, the scene manager ends, the frame limit is reached or a quit
    // signal comes (see QuitSignals), and saves the screenshot. Returns the process exit code:
    // 0, 1 when the window, the launch or the screenshot failed, 2 for a bad option, 128 + the
    // signal's number for a run ended by one.
    int run(int argc, const char* const* argv);
    int run(const LaunchOptions& options);

    // Run once by run when the frame loop has stopped, before the engine's managers, the
    // window and the application go: the platform layer stops there what it runs for the app on
    // other threads (a desktop's stand-ins of the Java side), while the devices are still open.
    void setWillTerminate(std::function<void()> hook) { _willTerminate = std::move(hook); }

    // The window's view; null before run.
    View* getView() const;
    Window* getWindow() const { return _window; }

private:
    friend class Harness;

    Window* _window = nullptr;  // owned by run (or the harness) while it lasts
    std::function<void()> _willTerminate;
};

} // namespace engine
