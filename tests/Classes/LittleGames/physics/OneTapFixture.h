#pragma once

#include <vector>

#include "LittleGames/physics/OneTapPhysics.h"
#include "data/GameData.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/render/TextureCache.h"
#include "tests/Classes/LittleGames/GameSceneFixture.h"

namespace onetaptest {

// The mini-games' scene bed with a home scene under the game, and a stand-in for the challenge
// results that records the score it is handed.
class OneTapFixture : public minitest::GameSceneFixture {
protected:
    static constexpr float kW = kWidth;
    static constexpr float kH = kHeight;

    OneTapFixture() : GameSceneFixture(5) {}

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        home = base;
        GameData::getInstance()->setIsVoiceEnable(false);
        OneTapPhysics::setResultsFactory([this](int score) {
            scores.push_back(score);
            results = engine::Scene::create();
            return results;
        });
    }
    void TearDown() override
    {
        OneTapPhysics::setResultsFactory(nullptr);
        GameSceneFixture::TearDown();
        engine::TextureCache::destroyInstance();
    }

    // The game layer of a scene made by `create`, pushed over the home scene and on the stage.
    template <class Layer>
    Layer* start(engine::Scene* (*create)())
    {
        engine::Scene* scene = create();
        if (scene == nullptr)
            return nullptr;
        manager()->pushScene(scene);
        step();
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child))
                return layer;
        return nullptr;
    }
    // A contact-begin between the first shapes of two bodies, as the world would report it.
    static engine::PhysicsContact contact(engine::PhysicsBody* a, engine::PhysicsBody* b)
    {
        return engine::PhysicsContact(nullptr, a->getFirstShape(), b->getFirstShape(),
                                      engine::PhysicsContact::EventCode::BEGIN);
    }
    using GameSceneFixture::tap;
    // A tap in the middle of the window, and the frame that reads it.
    void tap()
    {
        tap(engine::Vec2(kW / 2, kH / 2));
        step();
    }
    void pressBack()
    {
        input()->handleKey(engine::KeyCode::KEY_BACK, true);
        input()->handleKey(engine::KeyCode::KEY_BACK, false);
        step();
    }
    bool onHome() const { return manager()->getRunningScene() == home; }

    engine::Scene* home = nullptr;
    engine::Scene* results = nullptr;
    std::vector<int> scores; // handed to the results, one per hand-off
};

} // namespace onetaptest
