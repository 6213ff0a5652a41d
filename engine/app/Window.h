#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/app/InputRouter.h"
#include "engine/app/LaunchOptions.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;
struct SDL_MouseWheelEvent;

namespace engine {

class Application;
class Scene;
class SdlRenderer;
class View;

// The portrait window with its renderer and view, or, headless, an off-screen software
// target of the same pixel size. It turns SDL events into fingers, keys and the
// application's background/foreground hooks, and draws the running scene.
class Window {
public:
    // Null with a log line when SDL cannot start, also when a window is asked for and there
    // is no display: a run without one must say --headless.
    static std::unique_ptr<Window> open(const LaunchOptions& options);
    // Picks SDL's off-screen video and dummy audio for a headless run. Call it before anything
    // starts SDL audio or video; open() calls it too.
    static void chooseDrivers(const LaunchOptions& options);
    // Whether a window can be shown: an X or Wayland display is set and SDL is not told to
    // draw off-screen.
    static bool hasDisplay();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool isHeadless() const { return _window == nullptr; }
    SdlRenderer* getRenderer() const { return _renderer.get(); }
    View* getView() const { return _view.get(); }

    // Handles the pending events; false once the window has been closed.
    bool pollEvents(Application* app);

    // Clears the frame; then the scene manager's tick draws through drawScene.
    void beginFrame();
    void drawScene(Scene* scene);
    // Shows the frame.
    void endFrame();

    // The pixels of the frame drawn last (before it is shown), as a new RGBA32 surface.
    SDL_Surface* capture();
    bool saveScreenshot(const std::string& path);

    void setClearColor(const Color4B& color) { _clearColor = color; }

private:
    Window() = default;

    void handleEvent(const SDL_Event& event, Application* app);
    Vec2 windowPointToDesign(float x, float y) const;
    Vec2 normalisedToDesign(float x, float y) const;
    void refreshFrameSize();
    void enterBackground(Application* app);
    void enterForeground(Application* app);
    int fingerId(long long sdlFinger, bool create);
    void touchFinger(InputRouter::Phase phase, long long sdlFinger, float x, float y);
    void touchMouse(InputRouter::Phase phase, int x, int y);
    void turnWheel(const SDL_MouseWheelEvent& wheel);

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<View> _view;
    Color4B _clearColor = Color4B::BLACK;
    bool _inBackground = false;
    bool _mouseDown = false;
    Vec2 _mouseAt;                                  // design point of the mouse finger
    struct Finger {
        int id;
        Vec2 at;  // design point last seen
    };
    std::unordered_map<long long, Finger> _fingers;  // by SDL finger id
    int _nextFinger = 1;                            // 0 is the mouse
};

} // namespace engine
