// Loading and cutting a long song (10 chapters of 100 periods) against the floor of a plain
// RapidJSON parse of the same JSON text.
#include <benchmark/benchmark.h>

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

void BM_SongLoadAndCut(benchmark::State& state)
{
    const std::string& file = fixture().file;
    SongManager* manager = SongManager::getInstance();
    int tiles = 0;
    for (auto _ : state) {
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
        // The game never frees a loaded song; the release is not part of the measure.
        state.PauseTiming();
        SongManager::releaseSongContent(song);
        song->release();
        state.ResumeTiming();
    }
    state.counters["tiles"] = tiles;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture().json.size()));
}
BENCHMARK(BM_SongLoadAndCut)->Unit(benchmark::kMicrosecond);

} // namespace
