// The cost of one frame of a running scene whose nodes all animate, without drawing.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kChildrenPerNode = 10;

// Builds a tree of `count` nodes under the scene, breadth first, each node holding up to
// ten children, and gives every node a cycle of a move and a turn.
void populate(engine::Scene* scene, int count)
{
    std::vector<engine::Node*> parents{scene};
    size_t nextParent = 0;
    for (int i = 0; i < count; ++i) {
        engine::Node* parent = parents[nextParent];
        if (static_cast<int>(parent->getChildrenCount()) + 1 >= kChildrenPerNode)
            ++nextParent;
        auto* node = engine::Node::create();
        parent->addChild(node);
        parents.push_back(node);
        auto* cycle = engine::Sequence::create(engine::MoveBy::create(0.5f, engine::Vec2(10, 0)),
                                               engine::RotateBy::create(0.5f, 90),
                                               engine::MoveBy::create(0.5f, engine::Vec2(-10, 0)));
        node->runAction(engine::RepeatForever::create(cycle));
    }
}

void BM_SceneTick(benchmark::State& state)
{
    engine::SceneManager::destroyInstance();
    auto* director = engine::SceneManager::getInstance();
    auto* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(kFrame);
    populate(scene, static_cast<int>(state.range(0)));
    director->tick(kFrame);
    for (auto _ : state)
        director->tick(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::SceneManager::destroyInstance();
}

} // namespace

BENCHMARK(BM_SceneTick)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
