#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

// Fits the fixed portrait design to the screen: the fitted design resolution keeps the
// screen's aspect ratio, so show-all fills the screen with no bars and nothing is cut off.
// Fitted once, on the first getInstance; a later frame change does not refit.
class GameConfig {
public:
    // The design size before the launch handler sets its own.
    static constexpr float kDefaultDesignWidth = 320.0f;
    static constexpr float kDefaultDesignHeight = 480.0f;

    static GameConfig* getInstance();
    // Frees the fitting; the next getInstance fits the frame of that time (tests that boot
    // again in another window size).
    static void destroyInstance();
    // Has effect only before the first getInstance; a size with a side that is not positive
    // is refused with a log line.
    static void setDesignDeviceSize(const engine::Size& size);
    static engine::Size getDesignDeviceSize();

    // Applies the fitted design resolution to the engine's view with the show-all policy.
    void adpativeScreen();
    // The width scale on wide screens, else the height scale.
    float getDesignScale();

    virtual engine::Size getDesignResolutionSize();
    virtual void setDesignResolutionSize(engine::Size size);
    virtual float getBgScale();
    virtual void setBgScale(float scale);
    virtual float getDesignWScale();
    virtual void setDesignWScale(float scale);
    virtual float getDesignHScale();
    virtual void setDesignHScale(float scale);

    // Fits the design device size to the view's frame.
    void initData();
    // The fitting itself, against a frame size in pixels. A frame without area (a window
    // minimised at start) cannot be fitted: the design size is used as it is, with a log line.
    void initData(const engine::Size& frameInPixels);

    GameConfig() = default;
    virtual ~GameConfig() = default;

private:
    static GameConfig* instance;
    static engine::Size _designDeviceSize;

    engine::Size m_designResolutionSize; // the fitted design resolution, in points
    float m_bgScale = 1.0f;      // scales a design-sized full-screen background to cover the screen
    float m_designWScale = 1.0f; // fitted width / design width, set on wide screens only
    float m_designHScale = 1.0f; // fitted height / design height
};

// The point at fractions fx, fy of the node's content size, or of the window when node is null.
engine::Vec2 perVec(float fx, float fy, engine::Node* node = nullptr);
engine::Vec2 perVec2(float fx, float fy, engine::Node* node = nullptr);
engine::Vec2 perVec2(float fx, float fy, const engine::Size& size);
