// The cost of rebuilding a ring's band as geometry: a full turn of 300 segments from radius
// 95 to 105 (1,200 triangles), and a disc of 300 segments with its soft rim, each drawn afresh
// into a cleared node, as a ring redrawn after a change of radius or colour would be.
#include <benchmark/benchmark.h>

#include "LittleGames/huan/MyDrawNode.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr float kFullTurn = 6.2831853f;
const Color4F kRingColour(0.97f, 0.59f, 0.27f, 1.0f);

void BM_RingBand(benchmark::State& state)
{
    SceneManager::getInstance();
    MyDrawNode* node = MyDrawNode::create();
    node->retain();
    for (auto _ : state) {
        node->clear();
        node->drawSolidSector(Vec2(200, 200), Vec2(1, 1), 95.0f, 105.0f, kFullTurn, 300, kRingColour);
        benchmark::DoNotOptimize(node->getVertices().data());
    }
    state.counters["triangles"] = static_cast<double>(node->getVertices().size() / 3);
    node->release();
    SceneManager::destroyInstance();
}
BENCHMARK(BM_RingBand);

void BM_RimmedDisc(benchmark::State& state)
{
    SceneManager::getInstance();
    MyDrawNode* node = MyDrawNode::create();
    node->retain();
    for (auto _ : state) {
        node->clear();
        node->drawSolidCircle(Vec2(200, 200), 150.0f, 0.0f, 300, kRingColour);
        benchmark::DoNotOptimize(node->getVertices().data());
    }
    state.counters["triangles"] = static_cast<double>(node->getVertices().size() / 3);
    node->release();
    SceneManager::destroyInstance();
}
BENCHMARK(BM_RimmedDisc);

} // namespace
