#pragma once

#include <filesystem>
#include <vector>

#include "LittleGames/physics/OneTapPhysics.h"
#include "app/ResourceKey.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/platform/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemDataDecode.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace onetaptest {

// A 720 x 1280 window on the shipped resources, a fresh writable folder, a home scene under the
// game, and a stand-in for the challenge results that records the score it is handed.
class OneTapFixture : public enginetest::EngineTest {
protected:
    static constexpr float kW = 720;
    static constexpr float kH = 1280;

    void SetUp() override
    {
        EngineTest::SetUp();
        manager()->setWinSize(engine::Size(kW, kH));
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(writable.path());
        files->setResourceRoot((std::filesystem::current_path() / "Resources").string());
        // As the application sets them up at launch.
        files->setSearchPaths({"", "littleGames", "littleGames/config"});
        files->setDataDecodeFun(zem_DataDecodeFun);
        files->setEnableDataCrypto("png", kResourceKey);
        GameData::getInstance()->setIsVoiceEnable(false);
        engine::Random::seed(5);
        OneTapPhysics::setResultsFactory([this](int score) {
            scores.push_back(score);
            results = engine::Scene::create();
            return results;
        });
        home = runScene();
    }
    void TearDown() override
    {
        OneTapPhysics::setResultsFactory(nullptr);
        EngineTest::TearDown();
        SongManager::destroyInstance();
        GameData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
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
    engine::EventDispatcher* input() const { return manager()->getEventDispatcher(); }
    void tap()
    {
        input()->handleTouchBegan(1, engine::Vec2(kW / 2, kH / 2));
        input()->handleTouchEnded(1, engine::Vec2(kW / 2, kH / 2));
        step();
    }
    void pressBack()
    {
        input()->handleKey(engine::KeyCode::KEY_BACK, true);
        input()->handleKey(engine::KeyCode::KEY_BACK, false);
        step();
    }
    bool onHome() const { return manager()->getRunningScene() == home; }

    enginetest::TempFolder writable;
    engine::Scene* home = nullptr;
    engine::Scene* results = nullptr;
    std::vector<int> scores; // handed to the results, one per hand-off
};

} // namespace onetaptest
