// Cost of one frame of a full 500-particle gravity emitter: its simulation, and building its
// one batch of quads (the device's fill of that batch is the renderer's cost, left out).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/nodes/ParticleSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"

namespace {

// Returns an emitter holding a reference taken by retain, which the caller must release.
engine::ParticleSystem* fullEmitter()
{
    engine::ParticleSystem* system = engine::ParticleSystem::createWithTotalParticles(500);
    system->retain();
    system->setDuration(engine::ParticleSystem::DURATION_INFINITY);
    system->setLife(2.0f);
    system->setLifeVar(0.5f);
    // 250 births a second times a mean life of 2 seconds comes to 500, the emitter's capacity.
    system->setEmissionRate(250.0f);
    system->setSpeed(100.0f);
    system->setAngleVar(180.0f);
    system->setGravity(engine::Vec2(0, -50));
    system->setRadialAccel(10.0f);
    system->setTangentialAccel(20.0f);
    system->setStartSize(16.0f);
    system->setEndSize(4.0f);
    system->setEndColor(engine::Color4F(1, 0, 0, 0));
    system->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    const uint8_t white[4] = {255, 255, 255, 255};
    system->setTexture(engine::Texture::createWithPixels(white, 1, 1));
    // Runs four simulated seconds, twice the mean life, so the timing starts on a filled emitter
    // and not on its build-up.
    for (int i = 0; i < 240; ++i)
        system->update(1.0f / 60.0f);
    return system;
}

void BM_ParticleUpdate500(benchmark::State& state)
{
    engine::ParticleSystem* system = fullEmitter();
    for (auto _ : state)
        system->update(1.0f / 60.0f);
    // Reports the live count, which shows whether the run really carried a full load.
    state.counters["particles"] = system->getParticleCount();
    system->release();
}
BENCHMARK(BM_ParticleUpdate500);

void BM_ParticleDraw500(benchmark::State& state)
{
    engine::ParticleSystem* system = fullEmitter();
    std::unique_ptr<engine::SdlRenderer> renderer(engine::SdlRenderer::createSoftware(64, 64));
    // Flips y and puts the origin in the middle of the 64 x 64 target: (10, 5) becomes (42, 27).
    const engine::AffineTransform toPixels(1, 0, 0, -1, 32, 32);
    int pending = 0;
    // No update runs in this loop, so the same particles are drawn in each iteration.
    for (auto _ : state) {
        system->draw(renderer.get(), toPixels);
        // Queued batches are flushed off the clock, once per 32 draws, so they do not pile up and
        // the timer is seldom stopped.
        if (++pending == 32) {
            state.PauseTiming();
            renderer->flush();
            pending = 0;
            state.ResumeTiming();
        }
    }
    system->release();
}
BENCHMARK(BM_ParticleDraw500);

} // namespace
