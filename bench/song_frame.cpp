// The cost of one frame (update and draw) of the song-mode scene in full scroll: the endless
// song scene on the game's own art, drawn by SDL's software renderer into a 540 x 960 frame
// (the 720 x 1280 design fitted), with a player tapping each row as it comes down. Compare it
// with bench_frame_floor.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameConfig.h"
#include "app/ResourceKey.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/app/View.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/GameScene.h"
#include "gui/zemDataDecode.h"
#include "language/MultiLanguageManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;

void BM_SongSceneFrame(benchmark::State& state)
{
    char pattern[] = "/tmp/lumbrastel-bench-XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    FileUtils* files = FileUtils::getInstance();
    files->setWritablePath(folder.string());
    files->setDataDecodeFun(zem_DataDecodeFun);
    files->setEnableDataCrypto("png", kResourceKey);
    files->setEnableDataCrypto("jpg", kResourceKey);
    files->addSearchPath(std::string(LUMBRASTEL_SOURCE_DIR) + "/tests/fixtures/tiles/e2e", true);

    SceneManager::destroyInstance();
    std::unique_ptr<SdlRenderer> renderer(SdlRenderer::createSoftware(kWidth, kHeight));
    View view(Size(kWidth, kHeight));
    View::setCurrent(&view);
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    SceneManager* manager = SceneManager::getInstance();
    AffineTransform root = view.getDesignToPixelTransform();
    SdlRenderer* r = renderer.get();
    manager->setDrawFunction([r, root](Scene* scene) {
        r->clear(Color4B(0, 0, 0, 255));
        scene->visit(r, root, true);
        r->present();
    });

    MultiLanguageManager::getInstance()->init("data/language_support.json");
    SongRecordManager::getInstance();
    SongManager::getInstance()->loadSong(1);
    SongManager::getInstance()->setIsNotesPreloaded(true);
    GameScene* game = GameScene::create();
    game->setGameMode(EGAME_MODE_ENDLESS);
    manager->runWithScene(game);
    // Past the count-down: the field scrolls from here on.
    for (int i = 0; i < 240; ++i)
        manager->tick(1.0f / 60);

    EventDispatcher* input = manager->getEventDispatcher();
    int finger = 0;
    for (auto _ : state) {
        BlocksLayer* field = game->getField();
        if (field == nullptr || field->getIsGameOver()) {
            state.SkipWithError("the run ended");
            break;
        }
        if (BlockRow* row = field->getNextBlockForPlay()) {
            if (row->getPositionY() < 500) {
                for (int c = 0; c < BlockRow::kColumns; ++c) {
                    BlockNode* tile = row->getBlock(c);
                    if (tile == nullptr || tile->getIsPlayed())
                        continue;
                    const Vec2 at = tile->convertToWorldSpace(Vec2(tile->getContentSize().width / 2, 20));
                    input->handleTouchBegan(++finger, at);
                    input->handleTouchEnded(finger, at);
                }
            }
        }
        manager->tick(1.0f / 60);
    }
    state.counters["draw_calls"] = r->getDrawCallCount() / static_cast<double>(state.iterations() + 241);

    manager->setDrawFunction(nullptr);
    SceneManager::destroyInstance();
    View::setCurrent(nullptr);
    AutoreleasePool::getInstance()->clear();
    fs::remove_all(folder);
}

} // namespace

BENCHMARK(BM_SongSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);
