// The cost of one frame (update and draw) of the song-mode scene in full scroll: the endless
// song scene on the game's own art, drawn by SDL's software renderer into a 540 x 960 frame
// (the 720 x 1280 design fitted), with a player tapping each row as it comes down.
//
// Beside it, in the same run: the floor of the
// frame, a real frame's device calls (recorded from the renderer) replayed with bare SDL calls
// on the same renderer. BM_SongFrameOverFloor times a frame and a replay in turn within each
// iteration, so both meet the same moments of a shared machine; its counter is the ratio.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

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

// The endless song scene past its count-down, on a software renderer of its own.
class SongFrameScene {
public:
    SongFrameScene()
    {
        char pattern[] = "/tmp/lumbrastel-bench-XXXXXX";
        m_folder = mkdtemp(pattern);
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath(m_folder.string());
        files->setDataDecodeFun(zem_DataDecodeFun);
        files->setEnableDataCrypto("png", kResourceKey);
        files->setEnableDataCrypto("jpg", kResourceKey);
        files->addSearchPath(std::string(LUMBRASTEL_SOURCE_DIR) + "/tests/fixtures/tiles/e2e", true);

        SceneManager::destroyInstance();
        m_renderer.reset(SdlRenderer::createSoftware(kWidth, kHeight));
        View::setCurrent(&m_view);
        m_view.setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
        SceneManager* manager = SceneManager::getInstance();
        const AffineTransform root = m_view.getDesignToPixelTransform();
        SdlRenderer* r = m_renderer.get();
        manager->setDrawFunction([this, r, root](Scene* scene) {
            const auto start = std::chrono::steady_clock::now();
            r->clear(Color4B(0, 0, 0, 255));
            scene->visit(r, root, true);
            r->present();
            m_drawTime += std::chrono::steady_clock::now() - start;
        });
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        SongRecordManager::getInstance();
        SongManager::getInstance()->loadSong(1);
        SongManager::getInstance()->setIsNotesPreloaded(true);
        m_game = GameScene::create();
        m_game->setGameMode(EGAME_MODE_ENDLESS);
        manager->runWithScene(m_game);
        // Past the count-down: the field scrolls from here on.
        for (int i = 0; i < 240; ++i)
            manager->tick(1.0f / 60);
    }

    ~SongFrameScene()
    {
        SceneManager::getInstance()->setDrawFunction(nullptr);
        SceneManager::destroyInstance();
        View::setCurrent(nullptr);
        AutoreleasePool::getInstance()->clear();
        fs::remove_all(m_folder);
    }

    SdlRenderer* renderer() const { return m_renderer.get(); }
    // Wall time spent drawing since the last call.
    double takeDrawMilliseconds()
    {
        const double ms = std::chrono::duration<double, std::milli>(m_drawTime).count();
        m_drawTime = {};
        return ms;
    }

    // Taps the row to play once it is low enough, then runs one frame. False once the run ends.
    bool frame()
    {
        BlocksLayer* field = m_game->getField();
        if (field == nullptr || field->getIsGameOver())
            return false;
        EventDispatcher* input = SceneManager::getInstance()->getEventDispatcher();
        if (BlockRow* row = field->getNextBlockForPlay()) {
            if (row->getPositionY() < 500) {
                for (int c = 0; c < BlockRow::kColumns; ++c) {
                    BlockNode* tile = row->getBlock(c);
                    if (tile == nullptr || tile->getIsPlayed())
                        continue;
                    const Vec2 at = tile->convertToWorldSpace(Vec2(tile->getContentSize().width / 2, 20));
                    input->handleTouchBegan(++m_finger, at);
                    input->handleTouchEnded(m_finger, at);
                }
            }
        }
        SceneManager::getInstance()->tick(1.0f / 60);
        return true;
    }

    // The device calls of the next frame.
    std::vector<SdlRenderer::DeviceCall> recordFrame()
    {
        std::vector<SdlRenderer::DeviceCall> calls;
        m_renderer->setRecording(&calls);
        frame();
        m_renderer->setRecording(nullptr);
        return calls;
    }

private:
    fs::path m_folder;
    std::unique_ptr<SdlRenderer> m_renderer;
    View m_view{Size(kWidth, kHeight)};
    GameScene* m_game = nullptr;
    int m_finger = 0;
    std::chrono::steady_clock::duration m_drawTime{};
};

// The recorded frame with bare SDL calls.
void replay(SDL_Renderer* renderer, const std::vector<SdlRenderer::DeviceCall>& calls)
{
    for (const SdlRenderer::DeviceCall& call : calls) {
        if (call.kind == SdlRenderer::DeviceCall::Kind::Clear) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
            if (call.clipped) {
                const SDL_Rect r{static_cast<int>(call.clip.origin.x), static_cast<int>(call.clip.origin.y),
                                 static_cast<int>(call.clip.size.width), static_cast<int>(call.clip.size.height)};
                SDL_RenderFillRect(renderer, &r);
            } else {
                SDL_RenderClear(renderer);
            }
        } else if (call.kind == SdlRenderer::DeviceCall::Kind::Copy) {
            SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopy(renderer, call.texture, nullptr, nullptr);
        } else if (call.kind == SdlRenderer::DeviceCall::Kind::Geometry) {
            SDL_SetTextureBlendMode(call.texture, static_cast<SDL_BlendMode>(call.blend));
            SDL_RenderGeometry(renderer, call.texture, reinterpret_cast<const SDL_Vertex*>(call.vertices.data()),
                               static_cast<int>(call.vertices.size()), call.indices.data(),
                               static_cast<int>(call.indices.size()));
        }
    }
    SDL_RenderPresent(renderer);
}

void countCalls(benchmark::State& state, const std::vector<SdlRenderer::DeviceCall>& calls)
{
    double geometry = 0, triangles = 0, other = 0;
    for (const SdlRenderer::DeviceCall& call : calls) {
        if (call.kind == SdlRenderer::DeviceCall::Kind::Copy) {
            ++geometry;
            triangles += 2;
        } else if (call.kind == SdlRenderer::DeviceCall::Kind::Geometry) {
            ++geometry;
            triangles += static_cast<double>(call.indices.size() / 3);
        } else if (call.kind == SdlRenderer::DeviceCall::Kind::Other) {
            ++other;
        }
    }
    state.counters["draw_calls"] = geometry;
    state.counters["triangles"] = triangles;
    if (other > 0)
        state.SkipWithError("the frame changes render targets or reads back: a replay would not match");
}

// The frame's wall time splits into the draw (clear, visit, present) and the rest, the update.
void BM_SongSceneFrame(benchmark::State& state)
{
    SongFrameScene scene;
    scene.takeDrawMilliseconds();
    const int calls = scene.renderer()->getDrawCallCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!scene.frame()) {
            state.SkipWithError("the run ended");
            break;
        }
    }
    const double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double n = static_cast<double>(state.iterations());
    const double draw = scene.takeDrawMilliseconds();
    state.counters["draw_ms"] = draw / n;
    state.counters["update_ms"] = (total - draw) / n;
    state.counters["draw_calls"] = (scene.renderer()->getDrawCallCount() - calls) / n;
}

void BM_SongFrameFloor(benchmark::State& state)
{
    SongFrameScene scene;
    // A frame with the field full of tiles.
    for (int i = 0; i < 120; ++i)
        scene.frame();
    const std::vector<SdlRenderer::DeviceCall> calls = scene.recordFrame();
    countCalls(state, calls);
    SDL_Renderer* renderer = scene.renderer()->getSdlRenderer();
    for (auto _ : state)
        replay(renderer, calls);
}

void BM_SongFrameOverFloor(benchmark::State& state)
{
    SongFrameScene scene;
    std::vector<SdlRenderer::DeviceCall> calls = scene.recordFrame();
    countCalls(state, calls);
    SDL_Renderer* renderer = scene.renderer()->getSdlRenderer();
    using Clock = std::chrono::steady_clock;
    Clock::duration frames{}, floors{};
    int frame = 0;
    for (auto _ : state) {
        // The floor follows the scene: a frame recorded every 100.
        if (++frame % 100 == 0)
            calls = scene.recordFrame();
        const auto start = Clock::now();
        if (!scene.frame()) {
            state.SkipWithError("the run ended");
            break;
        }
        const auto middle = Clock::now();
        replay(renderer, calls);
        const auto end = Clock::now();
        frames += middle - start;
        floors += end - middle;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = std::chrono::duration<double, std::milli>(frames).count() / n;
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floors).count() / n;
    state.counters["ratio"] = static_cast<double>(frames.count()) / static_cast<double>(floors.count());
}

} // namespace

BENCHMARK(BM_SongSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_SongFrameFloor)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(BM_SongFrameOverFloor)->Unit(benchmark::kMillisecond)->Iterations(1500);
