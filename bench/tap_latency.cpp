// The time from a touch injected into the frame loop to the note sample player's call, for a
// tap on the song field's row to play. The touch is queued as the window queues it and the
// frame is run; the benchmark fails when the call does not come within that same frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/Base64.h"
#include "data/AppJavaPackage.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tiles/BlocksLayer.h"

using namespace engine;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {

std::string base64(const std::string& text)
{
    return peloSaveData(reinterpret_cast<const unsigned char*>(text.data()), static_cast<unsigned int>(text.size()));
}

void write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void BM_TapToNotePlayer(benchmark::State& state)
{
    char pattern[] = "/tmp/lumbrastel-bench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    write(folder / "data/song_list.data",
          base64("{\"version\":1,\"song_list\":[{\"index\":0,\"id\":1,\"name\":\"b\",\"nameEN\":\"b\",\"nameCN\":\"b\","
                 "\"nameTW\":\"b\",\"nameAR\":\"b\",\"nameRU\":\"b\",\"lock_type\":0,\"unlock_val\":0}]}"));
    write(folder / "song/b", base64("{\"chapters\":[{\"bpm\":120,\"baseBeats\":32,\"periods\":[{\"main\":"
                                    "\"c1[K],d1[K],e1[K],f1[K],g1[K],a1[K],b1[K],c2[K]\",\"second\":\"\"}]}]}"));
    FileUtils::getInstance()->setWritablePath((folder / "data_dir").string());
    FileUtils::getInstance()->setSearchPaths({folder.string()});

    SceneManager::destroyInstance();
    SceneManager* manager = SceneManager::getInstance();
    Clock::time_point called;
    bool heard = false;
    JniHelper::registerStaticMethod(AppJavaPackage::SOUND_NOTE_PLAYER, "playSound", "(Ljava/lang/String;)V",
                                    [&](const std::string&) { called = Clock::now(); heard = true; });
    GameData::getInstance()->setIsVoiceEnable(true);
    SongManager::getInstance()->loadSong(1);
    SongManager::getInstance()->setIsNotesPreloaded(true);

    Scene* scene = Scene::create();
    manager->runWithScene(scene);
    manager->tick(1.0f / 60);
    // The endless field: every row is a note row and the song loops, so taps never run out.
    BlocksLayer* field = BlocksLayer::create(720, 1280, 4, 4);
    field->setGameMode(EGAME_MODE_ENDLESS);
    scene->addChild(field);
    field->startGame(0);
    EventDispatcher* input = manager->getEventDispatcher();
    int finger = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Bring the row to play down into the lower half, as a player waits for it.
        for (int i = 0; i < 600 && field->getNextBlockForPlay() != nullptr &&
                        field->getNextBlockForPlay()->getPositionY() > 640;
             ++i)
            manager->tick(1.0f / 60);
        BlockRow* row = field->getNextBlockForPlay();
        if (row == nullptr || field->getIsGameOver()) {
            state.SkipWithError("the field has no row to play");
            break;
        }
        BlockNode* tile = row->getBlock(row->getBlockColIndex());
        const Size size = tile->getContentSize();
        const Vec2 at = tile->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        const int id = ++finger;
        heard = false;
        state.ResumeTiming();

        const Clock::time_point touched = Clock::now();
        manager->queueInput([input, id, at] { input->handleTouchBegan(id, at); });
        manager->tick(0.0f);

        state.PauseTiming();
        if (!heard) {
            state.SkipWithError("the note did not reach the player in the frame of the touch");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(called - touched).count());
        input->handleTouchEnded(id, at);
        state.ResumeTiming();
    }
    manager->tick(0.0f);
    SceneManager::destroyInstance();
    AutoreleasePool::getInstance()->clear();
    SongManager::destroyInstance();
    GameData::destroyInstance();
    JniHelper::unregisterAll();
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_TapToNotePlayer)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(2000);
