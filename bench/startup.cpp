// Start-up: from a fresh application object to the first drawn frame of the home scene,
// headless on the shipped resources, each run on a fresh writable folder, with the desktop's
// stand-ins of the Java side registered first as the program does. Run from the repository
// root. The peak resident memory of the process is reported as a counter: run one benchmark a
// process (--benchmark_filter) to read it for that one.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengeSceneTable.h"
#include "challenge/ChallengesManager.h"
#include "data/AppJavaPackage.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "desktop/stand-ins/MidiDriveLibrary.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Harness.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameScene.h"
#include "screens/home/HomeScene.h"
#include "signin/SignInManager.h"

namespace {

// The Java side answers before the game's first call to it, as in the program.
void registerStandIns()
{
    ToolkitStandIns::registerAll();
    SongStandIns::registerAll();
}

void resetServices()
{
    engine::JniHelper::unregisterAll();
    MidiDriveLibrary::destroyInstance();
    SoundNotePlayer::destroyInstance();
    SignInManager::destroyInstance();
    SongRecordManager::destroyInstance();
    SongManager::destroyInstance();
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
            registerStandIns();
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

// A whole run through the one-song fixture catalogue (tests/fixtures/tiles/e2e) on one
// instrument: boot to home, the piano's samples preloaded, the instrument chosen, the song
// started, a player that taps and holds every tile, the results. The counter is the peak
// resident memory of the process after the run.
bool playFixtureSong(engine::Harness& harness, MUSIC_INSTRUMENTS_TYPE instrument)
{
    if (!harness.stepUntil([&] { return dynamic_cast<HomeScene*>(harness.getRunningScene()) != nullptr; }))
        return false;
    if (!harness.stepUntil([] { return SongManager::getInstance()->getIsNotesPreloaded(); }))
        return false;
    if (instrument != MUSIC_INSTRUMENTS_PIANO)
        SongManager::getInstance()->setInstrumentsType(instrument);
    ChallengeSceneTable::setCreator(GM_Vellico, &GameScene::createSongMode);
    ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(GM_Vellico);
    if (songMode == nullptr)
        return false;
    ChallengesManager::getInstance()->startChallengeGame(songMode->getID());
    harness.step(5);
    auto* game = dynamic_cast<GameScene*>(harness.getRunningScene());
    if (game == nullptr)
        return false;
    BlocksLayer* field = game->getField();
    auto centreOf = [](engine::Node* n) {
        return n->convertToWorldSpace(engine::Vec2(n->getContentSize().width / 2, n->getContentSize().height / 2));
    };
    BlockRow* start = field->getRows().at(0);
    harness.tap(centreOf(start->getBlock(start->getBlockColIndex())));
    std::set<std::pair<int, int>> tapped;
    std::vector<std::pair<int, BlockNode*>> holds;
    std::vector<engine::Vec2> holdAt;
    int finger = 1;
    for (int frame = 0; frame < 1200 && harness.getRunningScene() == game; ++frame) {
        for (size_t i = 0; i < holds.size();) {
            if (holds[i].second->getIsHoldCompleted()) {
                harness.touchEnded(holds[i].first, holdAt[i]);
                holds.erase(holds.begin() + static_cast<long>(i));
                holdAt.erase(holdAt.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        BlockRow* row = field->getIsGameOver() ? nullptr : field->getNextBlockForPlay();
        if (row != nullptr && row->getPositionY() < 0.45f * 1280) {
            for (int c = 0; c < BlockRow::kColumns; ++c) {
                BlockNode* tile = row->getBlock(c);
                if (tile == nullptr || tile->getIsPlayed() || !tapped.insert({row->getBlockRowIndex(), c}).second)
                    continue;
                const engine::Vec2 at = tile->getIsLongTile() ? engine::Vec2(centreOf(tile).x, row->getPositionY() + 40)
                                                              : centreOf(tile);
                harness.touchBegan(finger, at);
                if (tile->getIsLongTile()) {
                    holds.push_back({finger, tile});
                    holdAt.push_back(at);
                } else {
                    harness.touchEnded(finger, at);
                }
                ++finger;
            }
        }
        harness.step();
    }
    harness.step(60);  // the results
    return harness.getRunningScene() != game;
}

void BM_FixtureSongRun(benchmark::State& state, MUSIC_INSTRUMENTS_TYPE instrument)
{
    engine::log::setMinimumLevel(engine::log::Level::Warn);
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        char folder[] = "/tmp/lumbrastel-songrun-XXXXXX";
        if (::mkdtemp(folder) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        ::setenv("LUMBRASTEL_DATA_DIR", folder, 1);
        resetServices();
        engine::FileUtils::getInstance()->addSearchPath(
            (std::filesystem::current_path() / "tests/fixtures/tiles/e2e").string(), true);
        bool played = false;
        {
            engine::Harness harness(720, 1280);
            registerStandIns();
            played = harness.boot(std::make_unique<GameApplication>()) && playFixtureSong(harness, instrument);
        }
        MidiDriveLibrary::getInstance()->waitUntilIdle();
        if (played && instrument != MUSIC_INSTRUMENTS_PIANO && !MidiDriveLibrary::getInstance()->isReady()) {
            state.SkipWithError("the synthesizer never read its SoundFont");
            return;
        }
        ChallengeSceneTable::resetCreators();
        resetServices();
        std::filesystem::remove_all(folder);
        if (!played) {
            state.SkipWithError("the fixture song was not played to its results");
            return;
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK_CAPTURE(BM_FixtureSongRun, piano, MUSIC_INSTRUMENTS_PIANO)->Unit(benchmark::kMillisecond)->Iterations(1);
// A General MIDI instrument: the synthesizer and its SoundFont come in.
BENCHMARK_CAPTURE(BM_FixtureSongRun, guitar, MUSIC_INSTRUMENTS_GUITAR)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
