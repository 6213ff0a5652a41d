#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/app/LaunchOptions.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

struct SDL_Surface;

namespace engine {

class Application;
class Node;
class Renderer;
class Scene;
class View;
class Window;

// Boots an application headless and drives it frame by frame, for end-to-end tests: fixed
// dt steps, fingers and keys at design coordinates, node lookup in the running scene, and
// screenshots. One harness at a time; it tears the engine down when it goes.
class Harness {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    // `width` × `height` is the frame in pixels (one pixel a point headless).
    explicit Harness(int width = LaunchOptions::DEFAULT_WIDTH, int height = LaunchOptions::DEFAULT_HEIGHT);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Opens the off-screen window and runs the application's launch hook; the harness owns
    // the application from here on. False when either fails.
    bool boot(std::unique_ptr<Application> app);
    // Opens the off-screen window only, for tests that run scenes of their own.
    bool bootWithoutApplication();

    // Runs `frames` frames of FRAME_TIME each, drawing every one.
    void step(int frames = 1);
    // Steps until `done` holds, waiting a millisecond between frames so that work on other
    // threads (the texture loader, the Java side) can land however busy the machine is. False
    // when `timeoutSeconds` of wall time pass first.
    bool stepUntil(const std::function<bool()>& done, double timeoutSeconds = 20.0);
    // Frames stepped since the harness was made: the harness's own clock, FRAME_TIME a frame,
    // for tests that hand the game a clock in step with the frames rather than the wall.
    long getFrameCount() const { return _frameCount; }
    long getElapsedMilliseconds() const { return static_cast<long>(_frameCount * 1000.0 * FRAME_TIME); }

    // Fingers at design coordinates (y up); delivered in the next frame.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    // A finger down, one frame, up, one frame.
    void tap(const Vec2& location, int id = 0);
    void keyPressed(int keyCode);
    void keyReleased(int keyCode);
    // Pressed and released, delivered in the next frame.
    void pressKey(int keyCode);
    void pressBack();
    void pressMenu();

    Scene* getRunningScene() const;
    // The running scene itself or its first descendant of that name, depth first.
    Node* findNode(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const { return dynamic_cast<T*>(findNode(name)); }

    // The frame drawn last.
    SDL_Surface* capture();
    bool saveScreenshot(const std::string& path);
    // The colour drawn at a design point in the last frame.
    Color4B pixelAt(const Vec2& designPoint);

    Application* getApplication() const { return _app.get(); }
    Renderer* getRenderer() const;
    View* getView() const;
    bool isEnded() const;

private:
    bool open();

    LaunchOptions _options;
    std::unique_ptr<Window> _window;
    std::unique_ptr<Application> _app;
    long _frameCount = 0;
};

} // namespace engine
