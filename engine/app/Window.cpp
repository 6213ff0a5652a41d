/*
 * Opens an SDL window, or a software renderer without one when headless, and ties it to the view,
 * the renderer and the input router. Events are polled and turned into touches, wheel turns and
 * keys in design points, which InputRouter queues for the scene. A frame is drawn by beginFrame,
 * drawScene and endFrame, in that order. Going to the background cancels the fingers still down,
 * so the finger and mouse state kept here must match what has been sent to the router.
 */
#include "engine/app/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/app/InputRouter.h"
#include "engine/app/View.h"
#include "engine/base/Log.h"
#include "engine/nodes/Camera.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Overwrites values already in the environment. SDL reads them when its subsystems start, so this
// has to run before SDL_InitSubSystem.
void useHeadlessDrivers()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace

// Looks only at the environment and does not try to connect, so true means that a display is
// named, not that it can be reached. A variable set to the empty string counts as unset.
bool Window::hasDisplay()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0))
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

void Window::chooseDrivers(const LaunchOptions& options)
{
    if (options.headless)
        useHeadlessDrivers();
}

std::unique_ptr<Window> Window::open(const LaunchOptions& options)
{
    chooseDrivers(options);
    const bool headless = options.headless;
    // A mouse is the finger 0; touches come as touches, never doubled as mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // No quiet fall-back to headless: a window nobody can see would run on with nothing shown.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (headless)
            log::error("window", "cannot start SDL video: %s", SDL_GetError());
        else
            log::error("window", "cannot open a window (%s); to run without a display, add --headless",
                       SDL_GetError());
        return nullptr;
    }
    // SDL itself falls back to drawing off-screen when the display that is set cannot be reached.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!headless && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        log::error("window", "the display cannot be reached; to run without a display, add --headless");
        // There is no Window yet whose destructor would do this, so the subsystems started above
        // are stopped by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }

    // From here on an early return destroys this object, and its destructor closes what was opened
    // and stops the subsystems. Stopping them by hand as well would count down twice.
    std::unique_ptr<Window> window(new Window());
    if (headless) {
        window->_renderer.reset(SdlRenderer::createSoftware(options.width, options.height));
    } else {
        window->_window = SDL_CreateWindow("Lumbrastel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height,
                                           SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!window->_window) {
            log::error("window", "cannot open a %d x %d window: %s", options.width, options.height, SDL_GetError());
            return nullptr;
        }
        window->_renderer.reset(SdlRenderer::createForWindow(window->_window, true));
    }
    if (!window->_renderer)
        return nullptr;
    if (!headless) {
        SDL_Window* sdlWindow = window->_window;
        MessageBox::setPresenter([sdlWindow](const std::string& text, const std::string& title) {
            // Logged first, so the text is kept even when the box cannot be shown.
            log::info("messagebox", "[%s] %s", title.c_str(), text.c_str());
            if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), sdlWindow) != 0)
                log::warn("messagebox", "cannot show the message box: %s", SDL_GetError());
        });
    }
    // Asked of the renderer rather than taken from the options, which are in points: on a display
    // with scale 2, 540 x 960 points are 1080 x 1920 pixels.
    Size pixels = window->_renderer->getOutputSize();
    window->_view.reset(new View(pixels));
    View::setCurrent(window->_view.get());
    Renderer::setCurrent(window->_renderer.get());
    log::info("window", "%s %d x %d points, %g x %g pixels", headless ? "headless" : "window", options.width,
              options.height, pixels.width, pixels.height);
    return window;
}

Window::~Window()
{
    // The current view and renderer are cleared only if they are still this window's own, so that
    // another window's are left in place.
    if (View::getCurrent() == _view.get())
        View::setCurrent(nullptr);
    if (Renderer::getCurrent() == _renderer.get())
        Renderer::setCurrent(nullptr);
    // The presenter holds the raw SDL window pointer, so it must go before that window is
    // destroyed.
    if (_window)
        MessageBox::setPresenter(nullptr);
    // The renderer goes before the SDL window it draws to, and the subsystems stop last.
    _renderer.reset();
    _view.reset();
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Empties the whole queue even after a quit event, so events behind it are still handled. Returns
// false if a quit was among them.
bool Window::pollEvents(Application* app)
{
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            open = false;
        else
            handleEvent(event, app);
    }
    return open;
}

Vec2 Window::windowPointToDesign(float x, float y) const
{
    // Mouse coordinates are in window points; HiDPI frames have more pixels than points.
    int ww = 0, wh = 0;
    if (_window)
        SDL_GetWindowSize(_window, &ww, &wh);
    Size frame = _view->getFrameSize();
    // Without a window, or with one of no size, the point is taken as frame pixels, which also
    // avoids dividing by zero. Otherwise, x 270 in a window 540 points wide with 1080 pixels
    // becomes pixel 540.
    if (ww <= 0 || wh <= 0)
        return _view->convertPixelToDesign(Vec2(x, y));
    return _view->convertPixelToDesign(Vec2(x * frame.width / ww, y * frame.height / wh));
}

// SDL gives finger positions as fractions of the window, so x 0.25 in a frame 1080 pixels wide is
// pixel 270.
Vec2 Window::normalisedToDesign(float x, float y) const
{
    Size frame = _view->getFrameSize();
    return _view->convertPixelToDesign(Vec2(x * frame.width, y * frame.height));
}

// Gives each SDL finger a small number for as long as it is down. Without create, an unknown
// finger yields -1, and touchFinger then drops the event.
int Window::fingerId(long long sdlFinger, bool create)
{
    auto it = _fingers.find(sdlFinger);
    if (it != _fingers.end())
        return it->second.id;
    if (!create)
        return -1;
    int id = _nextFinger++;
    _fingers.emplace(sdlFinger, Finger{id, Vec2::ZERO});
    return id;
}

void Window::touchFinger(InputRouter::Phase phase, long long sdlFinger, float x, float y)
{
    int id = fingerId(sdlFinger, phase == InputRouter::Began);
    if (id < 0)
        return;
    Vec2 at = normalisedToDesign(x, y);
    // Remembered so that enterBackground can cancel the finger where it was last seen.
    _fingers[sdlFinger].at = at;
    InputRouter::touch(phase, id, at);
    if (phase == InputRouter::Ended)
        _fingers.erase(sdlFinger);
}

void Window::touchMouse(InputRouter::Phase phase, int x, int y)
{
    _mouseAt = windowPointToDesign(float(x), float(y));
    InputRouter::touch(phase, 0, _mouseAt);
}

void Window::turnWheel(const SDL_MouseWheelEvent& wheel)
{
    // Fine-grained devices send fractions of a notch; a plain wheel sends whole ones.
    Vec2 notches(wheel.preciseX, wheel.preciseY);
    // Falls back to the whole notches when the precise values are both zero.
    if (notches.x == 0.0f && notches.y == 0.0f)
        notches = Vec2(float(wheel.x), float(wheel.y));
    // A flipped wheel reports the opposite of the way it turned.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    if (notches.x == 0.0f && notches.y == 0.0f)
        return;
    InputRouter::wheel(windowPointToDesign(float(wheel.mouseX), float(wheel.mouseY)), notches);
}

void Window::handleEvent(const SDL_Event& event, Application* app)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // Left presses while the button is already held are ignored, so each Began is followed by
        // one Ended or Cancelled before the next.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && !_mouseDown) {
            _mouseDown = true;
            touchMouse(InputRouter::Began, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID)
            touchMouse(InputRouter::Moved, event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // After enterBackground has cancelled the press, _mouseDown is false and the late release
        // sends nothing.
        if (event.button.button == SDL_BUTTON_LEFT && _mouseDown) {
            _mouseDown = false;
            touchMouse(InputRouter::Ended, event.button.x, event.button.y);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
            turnWheel(event.wheel);
        break;
    case SDL_FINGERDOWN:
        touchFinger(InputRouter::Began, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_FINGERMOTION:
        touchFinger(InputRouter::Moved, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_FINGERUP:
        touchFinger(InputRouter::Ended, event.tfinger.fingerId, event.tfinger.x, event.tfinger.y);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // A held key repeats its key-down event; only the first press and the release are passed
        // on.
        if (event.key.repeat)
            break;
        bool pressed = event.type == SDL_KEYDOWN;
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
            InputRouter::key(InputRouter::KEY_BACK, pressed);
        else if (key == SDLK_F1 || key == SDLK_MENU)
            InputRouter::key(InputRouter::KEY_MENU, pressed);
        break;
    }
    case SDL_WINDOWEVENT:
        // One switch away can bring several of these events, such as focus lost and then
        // minimised. The _inBackground flag lets only the first of them reach the application.
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground(app);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground(app);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            refreshFrameSize();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void Window::refreshFrameSize()
{
    _view->setFrameSize(_renderer->getOutputSize());
}

void Window::enterBackground(Application* app)
{
    if (_inBackground)
        return;
    _inBackground = true;
    // Fingers down when the window lost focus will never come up.
    if (_mouseDown) {
        _mouseDown = false;
        InputRouter::touch(InputRouter::Cancelled, 0, _mouseAt);
    }
    // These cancels are only queued, so the application is told of the background before the scene
    // sees them.
    for (auto& finger : _fingers)
        InputRouter::touch(InputRouter::Cancelled, finger.second.id, finger.second.at);
    // Later moves or lifts of these fingers find no entry and are dropped until a new finger-down.
    _fingers.clear();
    if (app)
        app->applicationDidEnterBackground();
}

void Window::enterForeground(Application* app)
{
    if (!_inBackground)
        return;
    _inBackground = false;
    if (app)
        app->applicationWillEnterForeground();
}

void Window::beginFrame()
{
    _renderer->resetDrawCallCount();
    // Clearing comes before drawScene sets its clip, so the bars get the clear colour too.
    _renderer->clear(_clearColor);
}

void Window::drawScene(Scene* scene)
{
    if (!scene)
        return;
    const Rect& viewport = _view->getViewportRect();
    Size frame = _view->getFrameSize();
    // Letterbox bars stay clear of the scene.
    bool bars = viewport.getMinX() > 0.5f || viewport.getMinY() > 0.5f ||
                viewport.getMaxX() < frame.width - 0.5f || viewport.getMaxY() < frame.height - 0.5f;
    if (bars)
        _renderer->pushClipRect(viewport);
    // The camera's transform comes first, scene to design points, then design points to pixels.
    // InputRouter inverts the same camera transform, so a touch lands on what is drawn under it.
    AffineTransform root = Camera::getViewTransform(scene).concat(_view->getDesignToPixelTransform());
    scene->visit(_renderer.get(), root, true);
    // Flushed before the clip is popped, so that drawing still held back is cut to the viewport as
    // well.
    _renderer->flush();
    if (bars)
        _renderer->popClipRect();
}

void Window::endFrame()
{
    _renderer->present();
}

// The caller owns the surface and frees it with SDL_FreeSurface, as saveScreenshot does; it has to
// check for null first.
SDL_Surface* Window::capture()
{
    return _renderer->readPixels();
}

bool Window::saveScreenshot(const std::string& path)
{
    SDL_Surface* pixels = capture();
    if (!pixels)
        return false;
    bool saved = Image::saveSurfaceToPNG(pixels, path);
    SDL_FreeSurface(pixels);
    if (saved)
        log::info("window", "saved the frame to '%s'", path.c_str());
    return saved;
}

} // namespace engine
