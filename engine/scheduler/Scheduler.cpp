/*
 * Fires timers and per-frame callbacks for targets known only by address, and carries functions
 * from other threads into the frame. Each entry is shared between _targets, which serves lookup
 * and pausing by target, and a flat list, _timers or _updates, which gives the firing order.
 * Cancelling marks the entry and takes it out of _targets at once; compact sweeps it from the flat
 * list when no update is walking. Entries are stamped with the frame they were made in and first
 * count time in a later one.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

namespace engine {

// One scheduled callback. The target is a bare pointer that is not retained, so its timers must be
// unscheduled before it dies.
struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;                  // empty for selector timers
    SEL_SCHEDULE selector = nullptr;  // null for keyed timers
    SchedulerFunc callback;
    float interval = 0.0f;            // seconds; 0 = every frame
    float delay = 0.0f;               // seconds before the first firing
    unsigned int repeat = 0;          // further firings after the first
    bool forever = false;
    bool useDelay = false;
    // Time not yet used up by a firing; the surplus carries over to the next one.
    float elapsed = 0.0f;
    unsigned int timesExecuted = 0;
    // Seen by the flat list and by the snapshot in update, both of which can outlive the entry in
    // _targets.
    bool cancelled = false;
    uint64_t createdFrame = 0;

    void trigger(float dt)
    {
        // The cast back from void* holds because selector timers are stored from a Ref*.
        if (selector)
            (static_cast<Ref*>(target)->*selector)(dt);
        else if (callback)
            callback(dt);
    }
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    SchedulerFunc callback;
    bool cancelled = false;
    uint64_t createdFrame = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler()
{
    unscheduleAll();
}

// The paused argument counts only for a target not yet known; a known one keeps its present state.
Scheduler::TargetEntry& Scheduler::targetEntry(void* target, bool paused)
{
    auto it = _targets.find(target);
    if (it != _targets.end())
        return it->second;
    TargetEntry& entry = _targets[target];
    entry.paused = paused;
    return entry;
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key, SEL_SCHEDULE selector) const
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return nullptr;
    for (const auto& timer : it->second.timers) {
        // A selector is matched by itself and the key is ignored; without one, only keyed timers
        // can match.
        if (selector ? timer->selector == selector : (!timer->selector && timer->key == key))
            return timer.get();
    }
    return nullptr;
}

void Scheduler::addTimer(std::shared_ptr<Timer> timer, bool paused)
{
    // Scheduling again changes just the interval: the callback, repeat count, delay and elapsed
    // time of the existing timer stay, and the new timer is dropped.
    if (Timer* existing = findTimer(timer->target, timer->key, timer->selector)) {
        existing->interval = timer->interval;
        return;
    }
    timer->createdFrame = _frame;
    timer->forever = timer->repeat == REPEAT_FOREVER;
    timer->useDelay = timer->delay > 0.0f;
    // The copy for the target must come before the move into the flat list, which empties the
    // pointer.
    targetEntry(timer->target, paused).timers.push_back(timer);
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, unsigned int repeat,
                         float delay, bool paused, const std::string& key)
{
    if (!callback || key.empty())
        return;
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(const SchedulerFunc& callback, void* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat, float delay,
                         bool paused)
{
    if (!selector || !target)
        return;
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    addTimer(std::move(timer), paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, REPEAT_FOREVER, 0.0f, paused);
}

void Scheduler::scheduleUpdateFunction(const SchedulerFunc& callback, void* target, int priority, bool paused)
{
    TargetEntry& entry = targetEntry(target, paused);
    if (entry.update && !entry.update->cancelled) {
        // The same priority keeps the existing entry and its callback. Another priority needs a
        // new position, so the old entry is cancelled and a new one inserted.
        if (entry.update->priority == priority)
            return;
        entry.update->cancelled = true;
    }
    auto update = std::make_shared<UpdateEntry>();
    update->target = target;
    update->priority = priority;
    update->callback = callback;
    update->createdFrame = _frame;
    entry.update = update;
    // Lower priorities run first, and equal ones in the order they were added: a new 0 among 0, 0,
    // 5 goes just before the 5.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    _updates.insert(pos, std::move(update));
}

void Scheduler::cancelTimer(const void* target, const std::string& key, SEL_SCHEDULE selector)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    auto& timers = it->second.timers;
    for (auto t = timers.begin(); t != timers.end(); ++t) {
        if (selector ? (*t)->selector == selector : (!(*t)->selector && (*t)->key == key)) {
            (*t)->cancelled = true;
            // The flat list still shares the timer, so it survives this erase even when the key
            // argument refers to its own string.
            timers.erase(t);
            break;
        }
    }
    forgetTargetIfEmpty(const_cast<void*>(target));
    compact();
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    cancelTimer(target, key, nullptr);
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    // A null selector must stop here, since cancelTimer would take it as a search by key.
    if (selector)
        cancelTimer(target, std::string(), selector);
}

void Scheduler::unscheduleUpdate(void* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.update)
        return;
    it->second.update->cancelled = true;
    it->second.update.reset();
    forgetTargetIfEmpty(target);
    compact();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    // Marking comes before the erase, because the flat lists and a running update still hold these
    // entries. The erase also drops the paused state, so later timers take the flag they are
    // scheduled with.
    for (auto& timer : it->second.timers)
        timer->cancelled = true;
    if (it->second.update)
        it->second.update->cancelled = true;
    _targets.erase(it);
    compact();
}

void Scheduler::unscheduleAll()
{
    for (auto& timer : _timers)
        timer->cancelled = true;
    for (auto& update : _updates)
        update->cancelled = true;
    _targets.clear();
    compact();
}

void Scheduler::forgetTargetIfEmpty(void* target)
{
    // A paused target stays known, so that its later timers start paused too.
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.timers.empty() && !it->second.update && !it->second.paused)
        _targets.erase(it);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(target, key, nullptr) != nullptr;
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const
{
    return selector && findTimer(target, std::string(), selector) != nullptr;
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update != nullptr;
}

void Scheduler::pauseTarget(void* target)
{
    // Creates the entry if the target is unknown, so a target can be paused before it has timers.
    _targets[target].paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    auto it = _targets.find(target);
    if (it == _targets.end())
        return;
    it->second.paused = false;
    // An entry that existed just to remember the pause has no more use.
    forgetTargetIfEmpty(target);
}

bool Scheduler::isTargetPaused(void* target) const
{
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

void Scheduler::performFunctionInEngineThread(std::function<void()> function)
{
    std::lock_guard<std::mutex> lock(_functionsMutex);
    _functions.push_back(std::move(function));
}

void Scheduler::runFunctionsFromOtherThreads()
{
    // Functions run outside the lock, so one may queue another without deadlock; that one waits
    // for the next call.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_functionsMutex);
        functions.swap(_functions);
    }
    for (auto& function : functions)
        function();
}

void Scheduler::discardFunctionsFromOtherThreads()
{
    // Declared outside the locked block, so the functions and what they captured are destroyed
    // after the mutex is free.
    std::vector<std::function<void()>> functions;
    {
        std::lock_guard<std::mutex> lock(_functionsMutex);
        functions.swap(_functions);
    }
}

// Lets work done before update share its frame number; _frameBegun tells update not to count the
// frame again.
void Scheduler::beginFrame()
{
    ++_frame;
    _frameBegun = true;
}

void Scheduler::advanceTimer(Timer& timer, float dt)
{
    timer.elapsed += dt;
    // Tested after counting a firing: with repeat 2, the third firing makes 3 > 2 and is the last.
    auto done = [&timer] { return !timer.forever && timer.timesExecuted > timer.repeat; };
    if (timer.useDelay) {
        if (timer.elapsed + TIME_EPSILON < timer.delay)
            return;
        timer.useDelay = false;
        // The surplus goes towards the interval: a delay of 1.0 reached at 1.25 leaves 0.25,
        // enough for two more firings at interval 0.1 in this call.
        timer.elapsed -= timer.delay;
        ++timer.timesExecuted;
        // A last firing is cancelled before its callback runs, so the callback can schedule the
        // same key or selector anew instead of finding the old timer.
        bool last = done();
        if (last)
            cancelTimer(timer.target, timer.key, timer.selector ? timer.selector : nullptr);
        timer.trigger(timer.delay);
        if (last || timer.cancelled)
            return;
    }
    // With interval 0 the timer fires once a frame, with the frame's time.
    float interval = timer.interval > 0.0f ? timer.interval : timer.elapsed;
    // A long frame is caught up in steps: with interval 0.5 and 1.2 elapsed, the timer fires twice
    // and keeps 0.2. A callback that cancels the timer ends the loop.
    while (!timer.cancelled && timer.elapsed + TIME_EPSILON >= interval) {
        timer.elapsed -= interval;
        ++timer.timesExecuted;
        bool last = done();
        if (last)
            cancelTimer(timer.target, timer.key, timer.selector);
        timer.trigger(interval);
        // With interval 0 one pass uses up all the elapsed time. The tolerance can also let a
        // timer fire slightly early, leaving elapsed just below zero.
        if (last || timer.interval <= 0.0f || timer.elapsed <= 0.0f)
            break;
    }
    if (timer.interval <= 0.0f)
        timer.elapsed = 0.0f;
}

void Scheduler::update(float dt)
{
    if (!_frameBegun)
        ++_frame;
    _frameBegun = false;
    dt *= _timeScale;
    // Holds compact back, so entries cancelled by callbacks leave the flat lists in one sweep at
    // the end.
    _updating = true;

    // Snapshots: what is scheduled during this walk waits for the next frame anyway.
    std::vector<std::shared_ptr<UpdateEntry>> updates(_updates);
    for (auto& entry : updates) {
        // Checked right before each call, because an earlier callback in this walk may have
        // cancelled or paused this entry.
        if (entry->cancelled || entry->createdFrame == _frame || isTargetPaused(entry->target))
            continue;
        entry->callback(dt);
    }
    std::vector<std::shared_ptr<Timer>> timers(_timers);
    for (auto& timer : timers) {
        if (timer->cancelled || timer->createdFrame == _frame || isTargetPaused(timer->target))
            continue;
        advanceTimer(*timer, dt);
    }

    _updating = false;
    compact();
}

void Scheduler::compact()
{
    if (_updating)
        return;
    // remove_if keeps the order of what remains, which the sorted insertion into _updates relies
    // on.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->cancelled; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return u->cancelled; }),
                   _updates.end());
}

} // namespace engine
