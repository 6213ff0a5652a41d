// Cost of one physics step of a scene with 200 dynamic circles heaped in a box.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

void BM_PhysicsStep200Circles(benchmark::State& state)
{
    // Keeps messages below warning level out of the run.
    engine::log::setMinimumLevel(engine::log::Level::Warn);
    SceneManager* manager = SceneManager::getInstance();
    Scene* scene = Scene::createWithPhysics();
    PhysicsWorld* world = scene->getPhysicsWorld();
    world->setGravity(Vec2(0, -900));
    // With automatic stepping off, a manager tick does not advance the world, and the explicit
    // step calls below control how far the simulation has gone.
    world->setAutoStep(false);
    manager->runWithScene(scene);
    manager->tick(PhysicsWorld::FIXED_STEP);

    Node* box = Node::create();
    box->setPosition(270, 480);
    // The node sits at the centre of the 540 x 960 area, so the walls enclose the whole starting
    // grid.
    box->setPhysicsBody(PhysicsBody::createEdgeBox(Size(540, 960), PHYSICSBODY_MATERIAL_DEFAULT, 3.0f));
    scene->addChild(box);
    for (int i = 0; i < 200; ++i) {
        Node* ball = Node::create();
        // Ten rows of 20, from (40, 100) to (496, 460). Gaps of 24 and 40 exceed the diameter of
        // 20, so no two circles overlap at the start.
        ball->setPosition(40.0f + static_cast<float>(i % 20) * 24.0f, 100.0f + static_cast<float>(i / 20) * 40.0f);
        ball->setPhysicsBody(PhysicsBody::createCircle(10.0f));
        scene->addChild(ball);
    }
    // Let the heap form, so the steps measured carry resting contacts.
    for (int i = 0; i < 120; ++i)
        world->step(PhysicsWorld::FIXED_STEP);

    for (auto _ : state)
        world->step(PhysicsWorld::FIXED_STEP);
    // One item is one step, so the reported rate reads as steps per second.
    state.SetItemsProcessed(state.iterations());
    SceneManager::destroyInstance();
}
BENCHMARK(BM_PhysicsStep200Circles)->Unit(benchmark::kMicrosecond);

} // namespace
