#pragma once

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"

namespace engine {

// How a design resolution is fitted into the frame.
enum class ResolutionPolicy {
    EXACT_FIT,     // stretch each axis on its own; nothing is cut, nothing is left over
    NO_BORDER,     // one scale, the larger: fills the frame, cuts the longer side
    SHOW_ALL,      // one scale, the smaller: all of the design shows, bars where aspects differ
    FIXED_HEIGHT,  // the design height fills the frame; the design width follows the aspect
    FIXED_WIDTH,   // the design width fills the frame; the design height follows the aspect
};

// The frame (the window's drawable, in pixels) and the design resolution that the scene
// graph works in (points, y up). It maps one to the other both ways and keeps the scene
// manager's window size, pixel size and visible rectangle up to date.
class View {
public:
    explicit View(const Size& frameSizeInPixels);

    // The view of the running application, or null.
    static View* getCurrent();
    static void setCurrent(View* view);

    // In pixels. A later change of the frame keeps the design resolution and refits to it.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in points; before any design resolution is set, the frame size.
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area lands in the frame, in pixels (x right, y down).
    const Rect& getViewportRect() const { return _viewport; }
    // The part of the design area inside the frame, in points.
    Size getVisibleSize() const { return _visibleSize; }
    Vec2 getVisibleOrigin() const { return _visibleOrigin; }

    // Design points (y up) to frame pixels (y down): the root transform of drawing.
    AffineTransform getDesignToPixelTransform() const;
    // Frame pixels (y down) to design points (y up): where a finger lands.
    Vec2 convertPixelToDesign(const Vec2& pixel) const;

private:
    void refit();
    void publish() const;

    Size _frameSize;
    Size _requestedDesign;   // as given; FIXED_* policies change the effective one
    Size _designSize;
    bool _designSet = false;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    Rect _viewport;
    Size _visibleSize;
    Vec2 _visibleOrigin;
};

} // namespace engine
