#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/math/Size.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// The scene stack and the frame loop.
//
// The stack changes at once on push, pop and replace; the scene on the stage switches at the
// start of the next frame (the old one leaves, then the new one enters), so a scene pushed from
// a callback enters only after that callback has returned, and a scene popped and replaced in
// one callback never lets the scene in the middle enter. A scene that stops being the top of
// the stack delivers nothing more (timers, actions, listeners) from that moment on.
class SceneManager {
public:
    static SceneManager* getInstance();
    // Ends the running scene and frees the stack, the scheduler and the managers (tests).
    static void destroyInstance();

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    // Popping the last scene ends the program.
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    // Asks the main loop to end.
    void end();
    bool isEnded() const { return _ended; }

    // The scene on the stage; during the frame after a change, the one that is leaving.
    Scene* getRunningScene() const { return _runningScene; }
    // The scene at the top of the stack, which is on the stage from the next frame on.
    Scene* getTopScene() const;
    size_t getSceneCount() const { return _stack.size(); }

    // One frame: functions from other threads, the scene switch, input, the scheduler,
    // the actions, the frame hooks (physics), drawing, and the release pool.
    void tick(float dt);
    // Input that the window collected; it is dispatched in the next frame's input step.
    void queueInput(std::function<void()> input);
    // A step run each frame after the actions, on the scene on the stage (physics).
    using FrameStep = std::function<void(Scene* running, float dt)>;
    void setPostActionStep(FrameStep step) { _postActionStep = std::move(step); }
    // Draws the scene on the stage; set by the window (null = no drawing).
    using DrawFunction = std::function<void(Scene* running)>;
    void setDrawFunction(DrawFunction draw) { _draw = std::move(draw); }

    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }
    float getDeltaTime() const { return _deltaTime; }
    uint64_t getTotalFrames() const { return _totalFrames; }

    // The window size in points (the design size once the view has fitted it).
    const Size& getWinSize() const { return _winSize; }
    void setWinSize(const Size& size) { _winSize = size; }
    // The window size in pixels.
    const Size& getWinSizeInPixels() const { return _winSizeInPixels; }
    void setWinSizeInPixels(const Size& size) { _winSizeInPixels = size; }
    // The visible part of the design area, in points: the whole of it with show-all.
    const Size& getVisibleSize() const { return _visibleSize.width > 0 ? _visibleSize : _winSize; }
    const Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    void setVisibleRect(const Vec2& origin, const Size& size) { _visibleOrigin = origin; _visibleSize = size; }

private:
    SceneManager();
    ~SceneManager();

    void setNextScene(Scene* scene);
    void switchScene();
    void haltScene(Scene* scene);
    void resumeScene(Scene* scene);

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;

    RefVector<Scene*> _stack;
    Scene* _runningScene = nullptr;  // retained
    Scene* _nextScene = nullptr;     // weak: always the top of the stack
    bool _switchPending = false;
    bool _ended = false;

    std::vector<std::function<void()>> _pendingInput;
    FrameStep _postActionStep;
    DrawFunction _draw;

    bool _animating = true;
    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    float _deltaTime = 0.0f;
    uint64_t _totalFrames = 0;

    Size _winSize{320.0f, 480.0f};
    Size _winSizeInPixels{320.0f, 480.0f};
    Vec2 _visibleOrigin;
    Size _visibleSize;
};

} // namespace engine
