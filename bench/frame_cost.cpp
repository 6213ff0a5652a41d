// The cost of one frame of the engine (update and draw) with 1,000 textured sprites moving
// under actions, drawn by SDL's software renderer into a 540 x 960 frame. Compare it with
// bench_frame_floor, which draws the same quads with bare SDL calls.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/app/View.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960, kSprites = 1000, kSpriteSize = 32;

// A 32 x 32 disc with a soft rim, like a typical game sprite.
Texture* makeTexture()
{
    std::vector<uint8_t> pixels(kSpriteSize * kSpriteSize * 4);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            // Pixel indices run from 0 to 31, so their middle is 15.5 and the disc comes out
            // symmetric.
            float dx = x - 15.5f, dy = y - 15.5f;
            float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &pixels[(y * kSpriteSize + x) * 4];
            // The ramps must stay within a byte: at 31, red reaches 244 and green 235.
            p[0] = static_cast<uint8_t>(120 + x * 4);
            p[1] = static_cast<uint8_t>(80 + y * 5);
            p[2] = 200;
            // Opaque within radius 14, then fading over two pixels: d = 15 gives 127, and from 16
            // outwards the pixel is transparent.
            p[3] = d < 14 ? 255 : d < 16 ? static_cast<uint8_t>((16 - d) * 127) : 0;
        }
    return Texture::createWithPixels(pixels.data(), kSpriteSize, kSpriteSize);
}

void BM_EngineFrame(benchmark::State& state)
{
    SceneManager::destroyInstance();
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createSoftware(kWidth, kHeight));
    View view(Size(kWidth, kHeight));
    SceneManager* manager = SceneManager::getInstance();
    AffineTransform root = view.getDesignToPixelTransform();
    SdlRenderer* r = renderer.get();
    manager->setDrawFunction([r, root](Scene* scene) {
        r->clear(Color4B(20, 24, 32, 255));
        scene->visit(r, root, true);
        r->present();
    });

    Scene* scene = Scene::create();
    Texture* texture = makeTexture();
    // The fixed seed repeats the same layout and moves from run to run, so timings can be
    // compared.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(16, kWidth - 16), y(16, kHeight - 16), dx(-40, 40);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(x(random), y(random));
        Vec2 delta(dx(random), dx(random));
        // A move and its reverse take a second each and bring the sprite back, so it stays within
        // 40 units of its start on either axis however long the benchmark runs.
        sprite->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.0f, delta), MoveBy::create(1.0f, -delta))));
        scene->addChild(sprite);
    }
    manager->runWithScene(scene);
    // One tick before the loop keeps the scene's start out of the timing.
    manager->tick(1.0f / 60.0f);

    for (auto _ : state)
        manager->tick(1.0f / 60.0f);
    // The + 1 stands for the tick made before the loop: 100 timed frames divide the count by 101.
    state.counters["draw_calls"] = r->getDrawCallCount() / static_cast<double>(state.iterations() + 1);

    // The draw function holds a bare pointer to the renderer, so it is taken off the manager
    // before the unique_ptr destroys the renderer at the end of this function.
    manager->setDrawFunction(nullptr);
    SceneManager::destroyInstance();
    AutoreleasePool::getInstance()->clear();
}

} // namespace

BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
