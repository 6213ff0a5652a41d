// Loading and cutting a long song (10 chapters of 100 periods) against the floor of a plain
// RapidJSON parse of the same JSON text: each alone, and both in turn in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "common/Base64.h"
#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "model/SongModel.h"
#include "model/SongNoteModel.h"

namespace {

// Eight main and eight second tokens a period, a mix of notes, chords, rests and lengths.
std::string longSongJson()
{
    const char* mains[] = {"c1[K]", "d1[L]", "e1[L]", "(c1&e1&g1)[J]", "O[K]", "g1[KL]", "#f1[M]", "a1[M]"};
    const char* seconds[] = {"c[K]", "g[K]", "e[L]", "(c&g)[L]", "mute[K]", "b[J]", "d[M]", "#d[M]"};
    std::string json = "{\"chapters\":[";
    for (int c = 0; c < SongModel::MAX_CHAPTERS; ++c) {
        json += c > 0 ? ",{" : "{";
        json += "\"bpm\":" + std::to_string(90 + c * 5) + ",\"baseBeats\":16,\"periods\":[";
        for (int p = 0; p < 100; ++p) {
            json += p > 0 ? ",{\"main\":\"" : "{\"main\":\"";
            for (int n = 0; n < 8; ++n)
                json += std::string(n > 0 ? "," : "") + mains[(n + p) % 8];
            json += "\",\"second\":\"";
            for (int n = 0; n < 8; ++n)
                json += std::string(n > 0 ? "," : "") + seconds[(n + c) % 8];
            json += "\"}";
        }
        json += "]}";
    }
    return json + "]}";
}

struct Fixture {
    std::string json = longSongJson();
    std::string file = peloSaveData(reinterpret_cast<const unsigned char*>(json.data()), static_cast<unsigned int>(json.size()));

    Fixture()
    {
        engine::log::setMinimumLevel(engine::log::Level::Warn);
        char folder[] = "/tmp/lumbrastel-bench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            engine::FileUtils::getInstance()->setWritablePath(folder);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_RapidJsonParseFloor(benchmark::State& state)
{
    const std::string& json = fixture().json;
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(json.data(), json.size());
        benchmark::DoNotOptimize(document.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_RapidJsonParseFloor)->Unit(benchmark::kMicrosecond);

// The song read from its file and cut into tiles to the end; the number of tiles.
SongModel* loadAndCut(const std::string& file, int& tiles)
{
    SongManager* manager = SongManager::getInstance();
    SongModel* song = new SongModel();
    SongManager::readSongText(song, file);
    manager->setSong(song);
    manager->reset();
    std::vector<SongNoteModel*> seconds;
    SongNoteModel halfTile;
    tiles = 0;
    while (manager->nextTile(seconds, halfTile) != nullptr)
        ++tiles;
    manager->setSong(nullptr);
    return song;
}

void release(SongModel* song)
{
    SongManager::releaseSongContent(song);
    song->release();
}

void BM_SongLoadAndCut(benchmark::State& state)
{
    const std::string& file = fixture().file;
    int tiles = 0;
    for (auto _ : state) {
        SongModel* song = loadAndCut(file, tiles);
        // The game never frees a loaded song; the release is not part of the measure.
        state.PauseTiming();
        release(song);
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().json.size()));
}
BENCHMARK(BM_SongLoadAndCut)->Unit(benchmark::kMicrosecond);

// The two above in turn within each iteration, so that both meet the same moments of a shared
// machine and the same state of the heap and the caches, which the other leaves; the counter
// is the ratio of their times.
void BM_SongLoadOverFloor(benchmark::State& state)
{
    const Fixture& f = fixture();
    using Clock = std::chrono::steady_clock;
    Clock::duration floors{}, loads{};
    int tiles = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            rapidjson::Document document;
            document.Parse(f.json.data(), f.json.size());
            benchmark::DoNotOptimize(document.IsObject());
        }
        const auto middle = Clock::now();
        SongModel* song = loadAndCut(f.file, tiles);
        const auto end = Clock::now();
        floors += middle - start;
        loads += end - middle;
        release(song);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = std::chrono::duration<double, std::micro>(floors).count() / n;
    state.counters["load_us"] = std::chrono::duration<double, std::micro>(loads).count() / n;
    state.counters["ratio"] = static_cast<double>(loads.count()) / static_cast<double>(floors.count());
}
BENCHMARK(BM_SongLoadOverFloor)->Unit(benchmark::kMicrosecond);

} // namespace
