#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/app/QuitSignals.h"
#include "engine/app/Window.h"
#include "engine/base/Log.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
Application* g_application = nullptr;
GLContextAttrs g_contextAttrs;
constexpr float kFrameTime = 1.0f / 60.0f;
} // namespace

Application::Application()
{
    g_application = this;
}

Application::~Application()
{
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::getInstance()
{
    return g_application;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs)
{
    g_contextAttrs = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs()
{
    return g_contextAttrs;
}

View* Application::getView() const
{
    return _window ? _window->getView() : nullptr;
}

int Application::run(int argc, const char* const* argv)
{
    const LaunchOptions options = LaunchOptions::parse(argc, argv);
    if (!options.error.empty()) {
        log::error("main", "%s", options.error.c_str());
        return EXIT_BAD_OPTION;
    }
    return run(options);
}

int Application::run(const LaunchOptions& options)
{
    initGLContextAttrs();
    std::unique_ptr<Window> window = Window::open(options);
    if (!window)
        return 1;
    _window = window.get();
    SceneManager* manager = SceneManager::getInstance();
    Window* w = window.get();
    manager->setDrawFunction([w](Scene* scene) { w->drawScene(scene); });

    int exitCode = 0;
    if (QuitSignals::requested()) {
        // Asked to quit while the window opened: no launch to undo.
    } else if (!applicationDidFinishLaunching()) {
        log::error("main", "the application did not launch");
        exitCode = 1;
    } else {
        // A headless run with a frame limit goes as fast as it can; every other run is paced
        // to 60 frames a second, by vsync where there is one and by sleeping where there is not.
        const bool paced = !window->isHeadless() || options.frames <= 0;
        uint64_t frequency = SDL_GetPerformanceFrequency();
        uint64_t next = SDL_GetPerformanceCounter();
        int frames = 0;
        bool shot = false;  // tried, saved or not: a failure is reported once
        bool saved = false;
        while (!QuitSignals::requested() && window->pollEvents(this) && !manager->isEnded()) {
            // While the frame loop is stopped (the app in the background) the window keeps
            // showing its last frame.
            bool drawing = manager->isAnimating();
            if (drawing)
                window->beginFrame();
            manager->tick(kFrameTime);
            ++frames;
            bool last = options.frames > 0 && frames >= options.frames;
            if (last && !options.screenshot.empty()) {
                shot = true;
                saved = window->saveScreenshot(options.screenshot);
            }
            if (drawing)
                window->endFrame();
            if (last)
                break;
            if (paced) {
                next += static_cast<uint64_t>(frequency * kFrameTime);
                uint64_t now = SDL_GetPerformanceCounter();
                if (now < next)
                    SDL_Delay(static_cast<Uint32>((next - now) * 1000 / frequency));
                else if (now - next > frequency / 4)
                    next = now;  // far behind (a stall): do not try to catch up
            }
        }
        // Closed, ended or signalled before the frame limit: the frame drawn last is still the
        // one to keep.
        if (!shot && !options.screenshot.empty()) {
            shot = true;
            saved = window->saveScreenshot(options.screenshot);
        }
        if (shot && !saved)
            exitCode = 1;
    }
    if (QuitSignals::requested())
        exitCode = QuitSignals::exitCode();
    if (_willTerminate)
        _willTerminate();
    manager->setDrawFunction(nullptr);
    // The loader thread stops first, so nothing more is handed to the scheduler once it goes.
    TextureCache::destroyInstance();
    SceneManager::destroyInstance();
    _window = nullptr;
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    window.reset();
    return exitCode;
}

} // namespace engine
