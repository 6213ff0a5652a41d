/*
 * Runs work once after a delay on the engine's scheduler. Each delay is identified by its key
 * together with the address of g_target, so cancel() and isPending() must use that same pair.
 */
#include "desktop/toolkit/StandInClock.h"

#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// The scheduler's target for every stand-in delay; only its address matters.
int g_target = 0;

engine::Scheduler* scheduler() { return engine::SceneManager::getInstance()->getScheduler(); }

} // namespace

void StandInClock::after(float seconds, const std::string& key, std::function<void()> work)
{
    scheduler()->schedule(
        [key, work](float) {
            // Copies first: unscheduling may free this very function.
            std::function<void()> job = work;
            // The captured key lives in the function being unscheduled, so the call needs a name
            // that outlives it.
            const std::string name = key;
            scheduler()->unschedule(name, &g_target);
            // The job runs after the unscheduling, so it can schedule the same key again without
            // losing the new delay.
            job();
        },
        &g_target, seconds, 0, 0.0f, false, key);
}

void StandInClock::cancel(const std::string& key) { scheduler()->unschedule(key, &g_target); }

bool StandInClock::isPending(const std::string& key) { return scheduler()->isScheduled(key, &g_target); }

void StandInClock::onJavaThread(std::function<void()> work) { engine::JniHelper::runOnJavaThread(std::move(work)); }
