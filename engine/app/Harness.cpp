/*
 * Drives the engine from code, one frame at a time, in place of the application's own run loop. A
 * headless window is opened by one of the boot calls, input is pushed straight into the router,
 * step advances the scene manager by a fixed time, and the drawn pixels can be read back. Until a
 * boot call has opened the window, stepping does nothing and captures are null.
 */
#include "engine/app/Harness.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/InputRouter.h"
#include "engine/app/View.h"
#include "engine/app/Window.h"
#include "engine/base/Log.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Harness::Harness(int width, int height)
{
    _options.width = width;
    _options.height = height;
    _options.headless = true;
}

Harness::~Harness()
{
    // The draw function holds a bare pointer to the window, so it is dropped before anything is
    // torn down.
    SceneManager::getInstance()->setDrawFunction(nullptr);
    // The loader thread stops first, so nothing more is handed to the scheduler once it goes.
    TextureCache::destroyInstance();
    // Scenes go while the application they may refer to still exists.
    SceneManager::destroyInstance();
    if (_app)
        _app->_window = nullptr;
    _app.reset();
    // Whatever the application's destructor touched goes too.
    SceneManager::destroyInstance();
    AnimationCache::destroyInstance();
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    // The window goes after the scenes and caches, as in Application::run, so its renderer
    // outlives them.
    _window.reset();
    InputRouter::setTouchReceiver(nullptr);
    InputRouter::setKeyReceiver(nullptr);
}

bool Harness::open()
{
    // A second call keeps the window, so boot can follow bootWithoutApplication.
    if (_window)
        return true;
    _window = Window::open(_options);
    if (!_window)
        return false;
    Window* w = _window.get();
    SceneManager::getInstance()->setDrawFunction([w](Scene* scene) { w->drawScene(scene); });
    return true;
}

bool Harness::bootWithoutApplication()
{
    return open();
}

bool Harness::boot(std::unique_ptr<Application> app)
{
    if (!app) {
        log::error("harness", "boot: no application");
        return false;
    }
    // Comes before open, because the surface wishes have to be stated before the window is made.
    app->initGLContextAttrs();
    if (!open())
        return false;
    // Ownership is taken only once the window is open; if opening fails, the application is
    // destroyed on return. After a failed launch it stays held until the harness goes.
    _app = std::move(app);
    _app->_window = _window.get();
    if (!_app->applicationDidFinishLaunching()) {
        log::error("harness", "the application did not launch");
        return false;
    }
    return true;
}

bool Harness::stepUntil(const std::function<bool()>& done, double timeoutSeconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                     std::chrono::duration<double>(timeoutSeconds));
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0. It can be called twice per frame and should not depend on how often it runs.
    while (!done()) {
        if (!_window || Clock::now() > end)
            return false;
        step();
        // The pause gives other threads real time to work, as the frames themselves are not paced.
        if (!done())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void Harness::step(int frames)
{
    if (!_window)
        return;
    SceneManager* manager = SceneManager::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The application is null after bootWithoutApplication. The result is not used, so the
        // requested number of frames is run regardless.
        _window->pollEvents(_app.get());
        // Read once, since the tick may change it and beginFrame must be matched by endFrame.
        bool drawing = manager->isAnimating();
        if (drawing)
            _window->beginFrame();
        manager->tick(FRAME_TIME);
        ++_frameCount;
        if (drawing)
            _window->endFrame();
    }
}

void Harness::touchBegan(int id, const Vec2& location) { InputRouter::touch(InputRouter::Began, id, location); }
void Harness::touchMoved(int id, const Vec2& location) { InputRouter::touch(InputRouter::Moved, id, location); }
void Harness::touchEnded(int id, const Vec2& location) { InputRouter::touch(InputRouter::Ended, id, location); }
void Harness::touchCancelled(int id, const Vec2& location)
{
    InputRouter::touch(InputRouter::Cancelled, id, location);
}

void Harness::tap(const Vec2& location, int id)
{
    // The step between press and release lets a frame run with the finger down.
    touchBegan(id, location);
    step();
    touchEnded(id, location);
    step();
}

void Harness::keyPressed(int keyCode) { InputRouter::key(keyCode, true); }
void Harness::keyReleased(int keyCode) { InputRouter::key(keyCode, false); }

void Harness::pressKey(int keyCode)
{
    // Both events are sent without a frame between them; the caller steps afterwards.
    keyPressed(keyCode);
    keyReleased(keyCode);
}

void Harness::pressBack() { pressKey(InputRouter::KEY_BACK); }
void Harness::pressMenu() { pressKey(InputRouter::KEY_MENU); }

Scene* Harness::getRunningScene() const
{
    return SceneManager::getInstance()->getRunningScene();
}

Node* Harness::findNode(const std::string& name) const
{
    Scene* scene = getRunningScene();
    if (!scene)
        return nullptr;
    // The scene is compared by itself because the search below covers its descendants.
    if (scene->getName() == name)
        return scene;
    return scene->findDescendantByName(name);
}

SDL_Surface* Harness::capture()
{
    // The surface passes to the caller, who frees it as pixelAt does.
    return _window ? _window->capture() : nullptr;
}

bool Harness::saveScreenshot(const std::string& path)
{
    return _window && _window->saveScreenshot(path);
}

Color4B Harness::pixelAt(const Vec2& designPoint)
{
    SDL_Surface* pixels = capture();
    if (!pixels)
        return Color4B(0, 0, 0, 0);
    Vec2 p = _window->getView()->getDesignToPixelTransform().apply(designPoint);
    // Floor, not a plain cast, keeps points just outside out: -0.5 becomes -1 and is rejected,
    // where a cast would give 0. Points outside the image yield transparent black.
    int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    Color4B color(0, 0, 0, 0);
    if (x >= 0 && y >= 0 && x < pixels->w && y < pixels->h) {
        // Rows are pitch bytes apart, which can be more than the width times 4.
        const uint8_t* px = static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
        color = Color4B(px[0], px[1], px[2], px[3]);
    }
    SDL_FreeSurface(pixels);
    return color;
}

Renderer* Harness::getRenderer() const
{
    return _window ? _window->getRenderer() : nullptr;
}

View* Harness::getView() const
{
    return _window ? _window->getView() : nullptr;
}

bool Harness::isEnded() const
{
    return SceneManager::getInstance()->isEnded();
}

} // namespace engine
