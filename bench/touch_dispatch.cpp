// The cost of one tap (began + ended) among many node-bound touch listeners.
#include <benchmark/benchmark.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr int kListeners = 1000;

// Stage owns the scene singleton for one benchmark run. The listeners capture its address, so it
// must stay where it was built until the destructor drops the manager.
struct Stage {
    engine::Scene* scene = nullptr;
    engine::Node* first = nullptr;  // added first at the same z: the last one asked
    int claims = 0;

    explicit Stage(bool lastClaims)
    {
        // The benchmark library may call a benchmark function several times, so each run starts
        // from a new manager without the previous run's listeners.
        engine::SceneManager::destroyInstance();
        auto* manager = engine::SceneManager::getInstance();
        scene = engine::Scene::create();
        manager->runWithScene(scene);
        manager->tick(1.0f / 60.0f);
        for (int i = 0; i < kListeners; ++i) {
            engine::Node* node = engine::Node::create();
            scene->addChild(node, 0);
            auto* listener = engine::EventListenerTouchOneByOne::create();
            // With lastClaims set, only node 0 accepts, so a tap meets 999 refusals before its
            // claim; otherwise all 1000 refuse.
            bool claim = lastClaims && i == 0;
            listener->onTouchBegan = [this, claim](engine::Touch*, engine::Event*) { return claim; };
            listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { ++claims; };
            listener->setSwallowTouches(true);
            manager->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
            if (i == 0)
                first = node;
        }
        manager->tick(1.0f / 60.0f);
    }
    ~Stage() { engine::SceneManager::destroyInstance(); }
};

void tap(engine::EventDispatcher* dispatcher)
{
    // Both calls use touch id 0, so the end must follow its begin before the next tap reuses the
    // id.
    dispatcher->handleTouchBegan(0, engine::Vec2(100, 100));
    dispatcher->handleTouchEnded(0, engine::Vec2(100, 100));
}

void BM_TapNoneClaiming(benchmark::State& state)
{
    Stage stage(false);
    // Fetched after the Stage is built, because its constructor replaces the manager and an
    // earlier pointer would dangle.
    auto* dispatcher = engine::SceneManager::getInstance()->getEventDispatcher();
    for (auto _ : state)
        tap(dispatcher);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapNoneClaiming);

void BM_TapLastClaiming(benchmark::State& state)
{
    Stage stage(true);
    auto* dispatcher = engine::SceneManager::getInstance()->getEventDispatcher();
    for (auto _ : state)
        tap(dispatcher);
    // One claimed end is expected per tap, so 500 iterations must leave claims at 500.
    if (stage.claims != static_cast<int>(state.iterations()))
        state.SkipWithError("the last listener did not get every end");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapLastClaiming);

// The same, after a z-order change before every tap, so each tap rebuilds the order.
void BM_TapAfterReorder(benchmark::State& state)
{
    Stage stage(true);
    auto* dispatcher = engine::SceneManager::getInstance()->getEventDispatcher();
    int z = 0;
    for (auto _ : state) {
        // The z passed alternates -1, 0, -1, so every call differs from the node's current value,
        // starting from its initial 0.
        stage.first->setLocalZOrder(-(++z % 2));
        tap(dispatcher);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TapAfterReorder);

} // namespace
