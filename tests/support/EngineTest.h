#pragma once

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace enginetest {

// A fresh engine for each test: the scene manager, its scheduler and managers are made anew
// and torn down afterwards, releasing every node the test made.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Made up front, so that objects a test autoreleases are drained at teardown.
    void SetUp() override
    {
        engine::SceneManager::destroyInstance();
        engine::SceneManager::getInstance();
    }
    // The texture loader may still be handing a result to this engine's scheduler: it stops
    // first, so that nothing arrives after the scheduler has dropped what other threads sent.
    void TearDown() override
    {
        engine::TextureCache::destroyInstance();
        engine::SceneManager::destroyInstance();
    }

    engine::SceneManager* manager() const { return engine::SceneManager::getInstance(); }
    engine::Scheduler* scheduler() const { return manager()->getScheduler(); }

    // Runs a scene and steps one frame so that it is on the stage.
    engine::Scene* runScene()
    {
        engine::Scene* scene = engine::Scene::create();
        manager()->runWithScene(scene);
        step();
        return scene;
    }
    void step(int frames = 1, float dt = kFrame)
    {
        for (int i = 0; i < frames; ++i)
            manager()->tick(dt);
    }
};

} // namespace enginetest
