// Start-up: from a fresh application object to the first drawn frame of the home scene,
// headless on the shipped resources, each run on a fresh writable folder. Run from the
// repository root. The peak resident memory of the process is reported as a counter.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "challenge/ChallengesManager.h"
#include "data/GameData.h"
#include "data/SongRecordManager.h"
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "screens/home/HomeScene.h"
#include "signin/SignInManager.h"

namespace {

void resetServices()
{
    SignInManager::destroyInstance();
    SongRecordManager::destroyInstance();
    ChallengesManager::destroyInstance();
    GameData::destroyInstance();
    engine::KeyValueStore::destroyInstance();
    engine::FileUtils::destroyInstance();
}

void BM_StartupToFirstHomeFrame(benchmark::State& state)
{
    engine::log::setMinimumLevel(engine::log::Level::Warn);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        char folder[] = "/tmp/lumbrastel-startup-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        ::setenv("LUMBRASTEL_DATA_DIR", folder, 1);
        resetServices();

        const auto start = std::chrono::steady_clock::now();
        bool reached = false;
        {
            engine::Harness harness(720, 1280);
            if (harness.boot(std::make_unique<GameApplication>())) {
                for (int i = 0; i < 600 && !reached; ++i) {
                    harness.step();
                    reached = dynamic_cast<HomeScene*>(harness.getRunningScene()) != nullptr;
                }
                if (reached)
                    harness.step();  // the home scene's first drawn frame
            }
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            // Not timed: the game sheet loads behind the home scene; let it land before teardown.
            for (int i = 0; i < 600 && reached &&
                            engine::TextureCache::getInstance()->getTextureForKey(HomeScene::kGameTexture) == nullptr;
                 ++i)
                harness.step();
        }
        resetServices();
        std::filesystem::remove_all(folder);
        if (!reached) {
            state.SkipWithError("the home scene was never reached");
            return;
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartupToFirstHomeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
