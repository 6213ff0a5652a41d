/*
 * Works out how the design area is scaled and placed in the frame, and publishes the result to the
 * scene manager. Both setters refuse empty sizes, store their input and call refit, which
 * recomputes all derived values together. The conversions between design points and pixels read
 * only those values.
 */
#include "engine/app/View.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
// Not owned; Window's destructor clears it before its view goes.
View* g_current = nullptr;
} // namespace

View* View::getCurrent()
{
    return g_current;
}

void View::setCurrent(View* view)
{
    g_current = view;
}

View::View(const Size& frameSizeInPixels) : _frameSize(frameSizeInPixels)
{
    refit();
}

void View::setFrameSize(const Size& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0) {
        log::warn("view", "ignoring an empty frame size %g x %g", pixels.width, pixels.height);
        return;
    }
    _frameSize = pixels;
    refit();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0) {
        log::error("view", "the design resolution %g x %g is empty; keeping the old one", width, height);
        return;
    }
    _requestedDesign = Size(width, height);
    _policy = policy;
    _designSet = true;
    refit();
}

// Example: a 540 x 960 design in a 1080 x 2400 frame gives ratios 2 and 2.5. SHOW_ALL takes 2, a
// 1080 x 1920 viewport with 240 pixels left above and below. NO_BORDER takes 2.5, a 1350 pixel
// wide viewport starting at -135, of which 432 points from x 54 are visible. FIXED_WIDTH takes 2
// and makes the design 1200 points high.
void View::refit()
{
    float fw = _frameSize.width, fh = _frameSize.height;
    if (!_designSet || fw <= 0 || fh <= 0) {
        _designSize = _frameSize;
        _scaleX = _scaleY = 1.0f;
    } else {
        float dw = _requestedDesign.width, dh = _requestedDesign.height;
        float rx = fw / dw, ry = fh / dh;
        _designSize = _requestedDesign;
        switch (_policy) {
        case ResolutionPolicy::EXACT_FIT: _scaleX = rx; _scaleY = ry; break;
        case ResolutionPolicy::NO_BORDER: _scaleX = _scaleY = std::max(rx, ry); break;
        case ResolutionPolicy::SHOW_ALL: _scaleX = _scaleY = std::min(rx, ry); break;
        case ResolutionPolicy::FIXED_HEIGHT:
            _scaleX = _scaleY = ry;
            _designSize.width = fw / ry;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            _scaleX = _scaleY = rx;
            _designSize.height = fh / rx;
            break;
        }
    }
    float vw = _designSize.width * _scaleX, vh = _designSize.height * _scaleY;
    _viewport = Rect((fw - vw) * 0.5f, (fh - vh) * 0.5f, vw, vh);
    _visibleSize = Size(std::min(_designSize.width, fw / _scaleX), std::min(_designSize.height, fh / _scaleY));
    _visibleOrigin = Vec2((_designSize.width - _visibleSize.width) * 0.5f,
                          (_designSize.height - _visibleSize.height) * 0.5f);
    publish();
}

void View::publish() const
{
    SceneManager* manager = SceneManager::getInstance();
    manager->setWinSize(_designSize);
    manager->setWinSizeInPixels(_frameSize);
    manager->setVisibleRect(_visibleOrigin, _visibleSize);
}

// The negative y scale turns the axis over: in a viewport 1920 pixels high with its top at 240,
// design y 0 lands on pixel row 2160 and the design's top edge on 240.
AffineTransform View::getDesignToPixelTransform() const
{
    // x' = left + x sx;  y' = top + (designHeight - y) sy
    return AffineTransform(_scaleX, 0.0f, 0.0f, -_scaleY, _viewport.getMinX(),
                           _viewport.getMinY() + _designSize.height * _scaleY);
}

Vec2 View::convertPixelToDesign(const Vec2& pixel) const
{
    return getDesignToPixelTransform().inverse().apply(pixel);
}

} // namespace engine
