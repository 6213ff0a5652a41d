// The block puzzle's fit test as the game runs it after every move and every deal: whether
// some piece of the tray fits, and whether all do, on a board 10 x 10. The worst case is a
// fragmented board whose free runs pass the box test but where nothing fits, so every free
// head square is tried for every piece.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "LittleGames/blockten/BlockTenGameLayer.h"
#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/GameBoard.h"
#include "LittleGames/blockten/TouchBoard.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/SceneManager.h"
#include "tests/Classes/LittleGames/blockten/GameBoardTestAccess.h"

using namespace engine;

namespace {

struct Game {
    RefPtr<BlockTenGameLayer> layer;
    GameBoard* board = nullptr;
    TouchBoard* tray = nullptr;

    explicit Game(const std::vector<int>& kinds)
    {
        SceneManager::getInstance()->setWinSize(Size(720, 1280));
        layer = BlockTenGameLayer::create();
        board = layer->getGameBoard();
        tray = layer->getTouchBoard();
        std::vector<Cell*>& slots = tray->getNextCellsVec();
        for (size_t i = 0; i < slots.size(); ++i) {
            slots[i]->removeFromParent();
            slots[i] = Cell::create(kinds[i], false);
            tray->addChild(slots[i]);
        }
    }
};

// Every third square on the diagonals: runs of two everywhere, so the box test alone says no.
bool diagonals(int row, int col) { return (row + col) % 3 == 0; }
// A square where an odd row meets an odd column: whole rows and columns stay free, so the box
// test passes, but no 2 x 2 square is free, so the blocks fit nowhere.
bool lattice(int row, int col) { return row % 2 == 1 && col % 2 == 1; }

void fill(GameBoard* board, bool (*filled)(int, int))
{
    for (int row = 0; row < GameBoard::kLines; ++row)
        for (int col = 0; col < GameBoard::kLines; ++col)
            if (filled(row, col))
                GameBoardTestAccess::fillGird(board, row, col, 9);
}

void runFitTest(benchmark::State& state, bool (*filled)(int, int), const std::vector<int>& kinds)
{
    log::setMinimumLevel(log::Level::Silent);
    Game game(kinds);
    if (filled != nullptr)
        fill(game.board, filled);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.board->testHasLoactionToPlayCells());
        benchmark::DoNotOptimize(game.board->testCanAllCellsPlaced());
    }
    AutoreleasePool::getInstance()->clear();
}

void BM_FitTest_EmptyBoard(benchmark::State& state) { runFitTest(state, nullptr, {18, 13, 12}); }
void BM_FitTest_RejectedByTheBox(benchmark::State& state) { runFitTest(state, diagonals, {18, 13, 12}); }
void BM_FitTest_FullSearchFindsNothing(benchmark::State& state) { runFitTest(state, lattice, {9, 18, 19}); }

} // namespace

BENCHMARK(BM_FitTest_EmptyBoard);
BENCHMARK(BM_FitTest_RejectedByTheBox);
BENCHMARK(BM_FitTest_FullSearchFindsNothing);
