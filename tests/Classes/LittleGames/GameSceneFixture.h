#pragma once

#include <cstdio>

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace minitest {

// A mini-game scene's test bed: a 720 x 1280 window, a fixed random sequence, an empty scene
// under the game so that it can pop itself, and fingers sent straight to the dispatcher.
class GameSceneFixture : public MiniGameFixture {
protected:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;

    // Each game's tests were written against their own random sequence.
    explicit GameSceneFixture(long seed = 11) : _seed(seed) {}

    void SetUp() override
    {
        MiniGameFixture::SetUp();
        manager()->setWinSize(engine::Size(kWidth, kHeight));
        engine::Random::seed(_seed);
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
    engine::Scene* running() const { return manager()->getRunningScene(); }
    engine::EventDispatcher* input() const { return manager()->getEventDispatcher(); }
    void press(const engine::Vec2& at, int id = 1) { input()->handleTouchBegan(id, at); }
    void moveTo(const engine::Vec2& at, int id = 1) { input()->handleTouchMoved(id, at); }
    void release(const engine::Vec2& at, int id = 1) { input()->handleTouchEnded(id, at); }
    void tap(const engine::Vec2& at, int id = 1)
    {
        press(at, id);
        release(at, id);
    }
    // Steps the given number of seconds at 60 frames a second.
    void play(float seconds) { step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The plays of a mini-game kind the settings store has counted.
    int playCount(int kind)
    {
        char key[16];
        std::snprintf(key, sizeof key, "playMode_%02d", kind);
        return engine::KeyValueStore::getInstance()->getIntegerForKey(key, 0);
    }

    engine::Scene* base = nullptr;

private:
    long _seed;
};

} // namespace minitest
