#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

// Runs per-frame updates, interval timers and one-shots on any target (a node or any other
// object; the scheduler never retains it, so a target unschedules itself before it dies).
//
// Timing rules:
// - a callback scheduled during a frame starts counting with the next frame, so a one-shot
//   of 0 s runs in the next frame, and one of 1 s in the first frame by which 1 s of frame
//   time has passed since;
// - `repeat` is how many times a timer fires again after its first firing;
// - scheduling a target's selector or key again changes its interval and keeps it running,
//   it never adds a second timer.
class Scheduler : public Ref {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;
    // Small tolerance so that a fixed 1/60 s step reaches whole seconds on the expected frame.
    static constexpr float TIME_EPSILON = 1e-4f;

    Scheduler();
    ~Scheduler() override;

    // Interval timers and one-shots, by key.
    void schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                  const std::string& key);
    // Interval timers and one-shots, by member selector.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                  bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    // The per-frame update of a target, lowest priority first; one per target.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        scheduleUpdateFunction([target](float dt) { target->update(dt); }, target, priority, paused);
    }
    void scheduleUpdateFunction(const SchedulerFunc& callback, void* target, int priority, bool paused);

    void unschedule(const std::string& key, void* target);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleUpdate(void* target);
    // Every timer and the update of the target; its paused state is forgotten too.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, const void* target) const;
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isUpdateScheduled(const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    // Thread-safe: queues a function for the engine thread, run at the start of its next frame.
    void performFunctionInEngineThread(std::function<void()> function);
    // Runs the queued functions, in the order they were queued. Called by the frame loop.
    void runFunctionsFromOtherThreads();
    // Drops the queued functions unrun (at shutdown, on the engine thread), releasing what
    // they hold.
    void discardFunctionsFromOtherThreads();

    // Marks the start of a frame: callbacks scheduled from now on wait for the next one.
    void beginFrame();
    // Advances every running timer and update by dt (scaled by the time scale).
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry {
        std::vector<std::shared_ptr<Timer>> timers;
        std::shared_ptr<UpdateEntry> update;
        bool paused = false;
    };

    TargetEntry& targetEntry(void* target, bool paused);
    Timer* findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const;
    void addTimer(std::shared_ptr<Timer> timer, bool paused);
    void cancelTimer(const void* target, const std::string& key, SEL_SCHEDULE selector);
    void forgetTargetIfEmpty(void* target);
    void advanceTimer(Timer& timer, float dt);
    void compact();

    std::unordered_map<const void*, TargetEntry> _targets;
    std::vector<std::shared_ptr<Timer>> _timers;        // in creation order
    std::vector<std::shared_ptr<UpdateEntry>> _updates; // by priority, then creation order
    uint64_t _frame = 0;
    bool _frameBegun = false;
    bool _updating = false;
    float _timeScale = 1.0f;

    std::mutex _functionsMutex;
    std::vector<std::function<void()>> _functions;
};

} // namespace engine
