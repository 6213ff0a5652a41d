// Cost of one durable set (its own transaction) and of one get, on a database in a fresh
// folder under the system's temporary folder (the writable folder's disk in a real run).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"

namespace {

struct FreshStore {
    FreshStore()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumbrastel-bench-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(folder);
    }
    ~FreshStore()
    {
        engine::KeyValueStore::destroyInstance();
        std::filesystem::remove_all(folder);
    }
    engine::KeyValueStore* store() const { return engine::KeyValueStore::getInstance(); }
    std::string folder;
};

void SetInteger(benchmark::State& state)
{
    FreshStore fresh;
    int i = 0;
    for (auto _ : state)
        fresh.store()->setIntegerForKey("golds", ++i);
}
BENCHMARK(SetInteger);

void SetStringAmongManyKeys(benchmark::State& state)
{
    FreshStore fresh;
    for (int k = 0; k < 200; ++k)
        fresh.store()->setStringForKey(("cha_rd_sec_" + std::to_string(k)).c_str(), "MTIzNDU2Nzg5MA==");
    int i = 0;
    for (auto _ : state) {
        ++i;
        fresh.store()->setStringForKey(("cha_rd_sec_" + std::to_string(i % 200)).c_str(), "MTIzNDU2" + std::to_string(i));
    }
}
BENCHMARK(SetStringAmongManyKeys);

void GetInteger(benchmark::State& state)
{
    FreshStore fresh;
    fresh.store()->setIntegerForKey("golds", 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(fresh.store()->getIntegerForKey("golds", 0));
}
BENCHMARK(GetInteger);

} // namespace
