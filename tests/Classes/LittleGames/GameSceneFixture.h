#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace minitest {

// A mini-game scene's test bed: a 720 x 1280 window, a fixed random sequence, an empty scene
// under the game so that it can pop itself, and fingers.
class GameSceneFixture : public MiniGameFixture {
protected:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;

    void SetUp() override
    {
        MiniGameFixture::SetUp();
        manager()->setWinSize(engine::Size(kWidth, kHeight));
        engine::Random::seed(11);
        base = runScene();
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::destroyInstance();
        MiniGameFixture::TearDown();
    }

    // Pushes the scene and steps until it is the running one.
    template <class T>
    T* show(T* scene)
    {
        manager()->pushScene(scene);
        step(2);
        return scene;
    }
    engine::EventDispatcher* input() const { return manager()->getEventDispatcher(); }
    void press(const engine::Vec2& at, int id = 1) { input()->handleTouchBegan(id, at); }
    void release(const engine::Vec2& at, int id = 1) { input()->handleTouchEnded(id, at); }
    void tap(const engine::Vec2& at, int id = 1)
    {
        press(at, id);
        release(at, id);
    }
    // Steps the given number of seconds at 60 frames a second.
    void play(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::Scene* base = nullptr;
};

} // namespace minitest
