// Boots the app headless, starts the two grid puzzles through the challenge launcher and plays
// each by injected touches until the run ends in the challenge results with its score.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LittleGames/blockten/BlockTen.h"
#include "LittleGames/blockten/BlockTenGameLayer.h"
#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/GameBoard.h"
#include "LittleGames/blockten/Reward.h"
#include "LittleGames/blockten/TouchBoard.h"
#include "LittleGames/merge/Two.h"
#include "engine/platform/Random.h"
#include "myad/CPlatformDelegate.h"
#include "tests/support/AppTest.h"
#include "tests/Classes/LittleGames/blockten/GameBoardTestAccess.h"

using namespace engine;

namespace {

// Plays the puzzles through a small fixture: start() launches a mode and returns the scene then
// running, and drag() spreads one finger stroke over several frames. The number puzzle gets a
// fixed cycle of swipes without looking at its tiles. The block puzzle reads its board instead:
// chooseMove() picks a piece and a place, the test steers the finger there, and squaresOn() tells
// whether lines went. Both play tests read the score from the finished game first and then compare
// it with the results scene, so that order matters.
class PuzzlesTest : public enginetest::AppTest {
protected:
    PuzzlesTest() : AppTest(enginetest::AppOptions::miniGame("puzzles")) {}

    // Starts the catalogue's challenge of the kind; the scene the launcher pushed.
    Scene* start(eGameMode kind)
    {
        if (!launch(kind))
            return nullptr;
        harness->step(2);
        return harness->getRunningScene();
    }
    // Takes frames + 2 steps: one for the press, one for each move, one for the release. The cast
    // keeps the fraction, since an integer i / frames would stay 0 until the last move. From (360,
    // 790) to (360, 490) in 2 frames the finger passes (360, 640) and then reaches the end point,
    // so the release adds no further movement.
    void drag(const Vec2& from, const Vec2& to, int frames)
    {
        harness->touchBegan(1, from);
        harness->step();
        for (int i = 1; i <= frames; ++i) {
            harness->touchMoved(1, from + (to - from) * (static_cast<float>(i) / frames));
            harness->step();
        }
        harness->touchEnded(1, to);
        harness->step();
    }
};

TEST_F(PuzzlesTest, TheNumberPuzzleIsSwipedToItsEndAndHandsItsScoreToTheResults)
{
    Scene* scene = start(GM_Merge);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    auto* game = dynamic_cast<Two*>(scene->getChildren().at(0));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getTiles().size(), 2u);

    // A simple player: down and left mostly, right when stuck, up as a last resort.
    const Vec2 centre(360, 640);
    const Vec2 steps[] = {{0, -300}, {-300, 0}, {0, -300}, {300, 0}, {0, 300}};
    int swipes = 0;
    // The cap turns a game that never ends into a failed assertion with its swipe count instead of
    // a hanging test.
    for (; swipes < 3000 && !game->isOver(); ++swipes) {
        const Vec2 step = steps[swipes % 5];
        // Half the step on either side keeps the stroke centred: {0, -300} runs from y 790 down to
        // y 490.
        drag(centre - step * 0.5f, centre + step * 0.5f, 2);
        harness->step(2);
        if (swipes == 40)
            shot("merge-play");
    }
    ASSERT_TRUE(game->isOver()) << "no end after " << swipes << " swipes";
    // Every swipe sounds the song's next note (a chord is several samples).
    EXPECT_GE(notes.load(), swipes);
    const int score = game->getScore();
    EXPECT_GT(score, 0);
    harness->step(20);
    shot("merge-over");
    // Touches during the two seconds before the results change nothing.
    auto values = [game] {
        // Flattens the grid row by row, so that two boards compare as plain vectors.
        std::vector<int> cells;
        for (int r = 0; r < Two::kSize; ++r)
            for (int k = 0; k < Two::kSize; ++k)
                cells.push_back(game->getValueAt(r, k));
        return cells;
    };
    const std::vector<int> board = values();
    // Five drags of four frames each, one in every direction the player used, so a board that
    // still took input would have its chance to move.
    for (const Vec2& step : steps)
        drag(centre - step * 0.5f, centre + step * 0.5f, 2);
    EXPECT_EQ(values(), board);
    EXPECT_EQ(game->getScore(), score);

    ChallengeGameOverScene* results = waitForResults(200);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), score);
    harness->step(5);
    shot("merge-results");
}

// The block puzzle's test player: a fitting place for a piece of the tray, chosen for the
// lines it completes while `greedy`, else at random.
struct Move {
    // A negative slot means that no piece of the tray fits anywhere.
    int slot = -1;
    int row = 0;
    int col = 0;
};

// Tries every piece left in the tray with its head on every square and keeps each place that fits.
// Completed lines are counted as if the piece already lay there, without changing the board.
Move chooseMove(GameBoard* board, TouchBoard* tray, bool greedy, std::mt19937& random)
{
    std::vector<Move> fits;
    // Starts below zero so that the first fitting place wins even when it completes nothing; best
    // is therefore set whenever fits has an entry.
    int bestLines = -1;
    Move best;
    for (int slot = 0; slot < TouchBoard::kSlotCount; ++slot) {
        Cell* piece = tray->getNextCellsVec()[slot];
        if (piece == nullptr)
            continue;
        for (int row = GameBoard::kLines - 1; row >= 0; --row)
            for (int col = 0; col < GameBoard::kLines; ++col) {
                const std::vector<Pos> squares = piece->getCoodsByHeadCood(Pos(row, col));
                if (!board->isBoardEmptyFor(squares))
                    continue;
                fits.push_back({slot, row, col});
                int lines = 0;
                // One pass checks row `line` and column `line` together; a square counts as taken
                // if the board holds it or the piece would cover it. A piece that finishes one row
                // and one column scores 2.
                for (int line = 0; line < GameBoard::kLines; ++line) {
                    int inRow = 0, inCol = 0;
                    for (int i = 0; i < GameBoard::kLines; ++i) {
                        bool rowTaken = GameBoardTestAccess::gird(board, line, i) != nullptr;
                        bool colTaken = GameBoardTestAccess::gird(board, i, line) != nullptr;
                        for (const Pos& square : squares) {
                            rowTaken = rowTaken || (square.row == line && square.col == i);
                            colTaken = colTaken || (square.row == i && square.col == line);
                        }
                        inRow += rowTaken ? 1 : 0;
                        inCol += colTaken ? 1 : 0;
                    }
                    lines += (inRow == GameBoard::kLines ? 1 : 0) + (inCol == GameBoard::kLines ? 1 : 0);
                }
                // Low rows first on a tie, so that the board fills from the bottom.
                if (lines > bestLines || (lines == bestLines && row < best.row)) {
                    bestLines = lines;
                    best = {slot, row, col};
                }
            }
    }
    if (fits.empty())
        return Move();
    if (greedy)
        return best;
    // Both bounds of the distribution are inclusive, hence size() - 1; the empty list has already
    // returned, so this cannot wrap around.
    return fits[std::uniform_int_distribution<size_t>(0, fits.size() - 1)(random)];
}

int squaresOn(GameBoard* board)
{
    int squares = 0;
    for (int row = 0; row < GameBoard::kLines; ++row)
        for (int col = 0; col < GameBoard::kLines; ++col)
            squares += GameBoardTestAccess::gird(board, row, col) != nullptr ? 1 : 0;
    return squares;
}

TEST_F(PuzzlesTest, TheBlockPuzzleIsPlayedByDragsToItsEndAndSavesItsBest)
{
    // Seeded before the launch, so that whatever the game draws from this generator while it is
    // being built repeats from run to run.
    Random::seed(21);
    auto* game = dynamic_cast<BlockTen*>(start(GM_BlockTen));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
    BlockTenGameLayer* layer = game->getGameLayer();
    ASSERT_NE(layer, nullptr);
    GameBoard* board = layer->getGameBoard();
    TouchBoard* tray = layer->getTouchBoard();

    std::mt19937 random(3);
    int placed = 0;
    bool sawPraise = false;
    int clears = 0; // moves that cleared lines
    for (int move = 0; move < 400 && !layer->isGameOver(); ++move) {
        // The tray and the board are read only once their animations have stopped, or after 60
        // frames at most.
        for (int wait = 0; wait < 60 && (tray->getIsNewCellsMoving() || tray->getIsSelSellMoving() ||
                                         board->getIsPopingFlash());
             ++wait)
            harness->step();
        // The first 14 moves go for full lines, which the checks on clears need; the later ones
        // are random, so that the board clogs up and the game ends.
        const Move choice = chooseMove(board, tray, move < 14, random);
        // Nothing fits, so the game gets ten frames to declare its end before the loop condition
        // looks again.
        if (choice.slot < 0) {
            harness->step(10);
            continue;
        }
        Cell* piece = tray->getNextCellsVec()[choice.slot];
        const Vec2 finger = tray->convertToWorldSpace(tray->getSlotInfo(choice.slot).position);
        harness->touchBegan(1, finger);
        harness->step(8); // lifted above the finger
        // Where the piece itself must be, in world coordinates, for its head to lie on the chosen
        // square: the head's offset inside the piece is taken off first.
        const Vec2 target = board->convertToWorldSpace(board->getPositionByRowCol(choice.row, choice.col) -
                                                       piece->getHeadPosition());
        // The finger travels the distance the piece still lacks, which preserves the lift between
        // them. With the finger at y 200, the piece at 300 and the target at 500, the finger ends
        // at 400.
        const Vec2 end = finger + (target - tray->convertToWorldSpace(piece->getPosition()));
        for (int i = 1; i <= 6; ++i) {
            harness->touchMoved(1, finger + (end - finger) * (i / 6.0f));
            harness->step();
        }
        if (move == 9)
            shot("blockten-drag");
        // The count to expect if no line clears, taken while the piece is still in the hand.
        const int expected = squaresOn(board) + piece->getGirdCount();
        harness->touchEnded(1, end);
        harness->step();
        // An emptied slot is the sign that the board accepted the piece.
        ASSERT_EQ(tray->getNextCellsVec()[choice.slot], nullptr) << "move " << move << " was refused";
        ++placed;
        harness->step(8);
        // With 30 squares and a piece of 4, anything below 34 means that lines were removed.
        clears += squaresOn(board) < expected ? 1 : 0;
        if (!sawPraise)
            for (Node* child : board->getChildren())
                if (dynamic_cast<Reward*>(child) != nullptr) {
                    sawPraise = true;
                    harness->step(12);
                    shot("blockten-praise");
                    break;
                }
    }
    ASSERT_TRUE(layer->isGameOver()) << "no end after " << placed << " pieces";
    EXPECT_GE(notes.load(), placed);
    const int score = layer->getScore();
    EXPECT_GT(clears, 0);
    EXPECT_GT(score, placed);
    // The best score must already be stored when the game is over, before the results appear.
    EXPECT_EQ(ChallengesManager::getInstance()->getRecord(GM_BlockTen)->getBestScore(), score);
    harness->step(10);
    shot("blockten-over");

    ChallengeGameOverScene* results = waitForResults(200);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), score);
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
}

TEST_F(PuzzlesTest, BothPuzzlesLeaveByTheBackKeyWithoutResults)
{
    Scene* home = harness->getRunningScene();
    for (eGameMode kind : {GM_BlockTen, GM_Merge}) {
        ASSERT_NE(start(kind), home);
        harness->pressBack();
        harness->step(3);
        EXPECT_EQ(harness->getRunningScene(), home) << kind;
    }
    // Checked after both games, since the block puzzle moves the banner to the top while it runs.
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
}

} // namespace
