// The cost of scrolling a long table: each offset change recycles the rows that left the view
// and fills the ones that came in from the reuse queue.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"

namespace {

class Rows : public engine::TableViewDataSource {
public:
    explicit Rows(ssize_t count) : _count(count) {}
    engine::Size cellSizeForTable(engine::TableView*) override { return engine::Size(540, 60); }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return _count; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t) override
    {
        engine::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : engine::TableViewCell::create();
    }

private:
    ssize_t _count;
};

// Scrolls a 960-point view over `range(0)` rows by `range(1)` points per step, end to end.
void BM_TableViewScroll(benchmark::State& state)
{
    engine::SceneManager::destroyInstance();
    auto* manager = engine::SceneManager::getInstance();
    engine::Scene* scene = engine::Scene::create();
    manager->runWithScene(scene);
    manager->tick(1.0f / 60.0f);
    Rows rows(state.range(0));
    engine::TableView* table = engine::TableView::create(&rows, engine::Size(540, 960));
    scene->addChild(table);
    table->reloadData();
    float stepBy = static_cast<float>(state.range(1));
    float low = table->minContainerOffset().y;
    float y = low;
    for (auto _ : state) {
        y += stepBy;
        if (y > 0.0f)
            y = low;
        table->setContentOffset(engine::Vec2(0.0f, y));
        benchmark::DoNotOptimize(table->getIndicesInUse().size());
    }
    state.SetItemsProcessed(state.iterations());
    engine::AutoreleasePool::getInstance()->clear();
    engine::SceneManager::destroyInstance();
}
BENCHMARK(BM_TableViewScroll)->Args({100, 7})->Args({10000, 7})->Args({10000, 300});

} // namespace
