/*
 * Queues work on the engine's scheduler for the engine thread, and runs stored callbacks through a
 * local copy, skipping empty ones.
 */
#include "myad/AdSupport.h"

#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace adsupport {

void performInEngineThread(std::function<void()> work)
{
    engine::SceneManager::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(work));
}

void runCopy(const std::function<void()>& stored)
{
    std::function<void()> callback = stored;
    if (callback)
        callback();
}

} // namespace adsupport
