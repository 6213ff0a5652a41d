#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace skilltest {

// The shipped resources on a 720 x 1280 window, a plain scene at the bottom of the stack for a
// game to be pushed over (so its pop has somewhere to go), and fingers sent straight to the
// dispatcher.
class SkillGameFixture : public minitest::MiniGameFixture {
protected:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;

    void SetUp() override
    {
        MiniGameFixture::SetUp();
        manager()->setWinSize(engine::Size(kWidth, kHeight));
        engine::Random::seed(9);
        base = runScene();
    }

    // Pushes the game and steps one frame so that it is on the stage.
    template <class T>
    T* push(T* game)
    {
        manager()->pushScene(game);
        step();
        return game;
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
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
    int playCount(int kind)
    {
        char key[16];
        std::snprintf(key, sizeof key, "playMode_%02d", kind);
        return engine::KeyValueStore::getInstance()->getIntegerForKey(key, 0);
    }

    engine::Scene* base = nullptr;
};

} // namespace skilltest
