// The number-merging puzzle's rules: slides and merges in each direction, the score, the swipe
// gestures and their note, the new tile and the end of a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/merge/NumberTiled.h"
#include "LittleGames/merge/Two.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemUILabel.h"
#include "tests/Classes/LittleGames/PuzzleFixture.h"
#include "tests/Classes/LittleGames/merge/TwoTestAccess.h"

using namespace engine;

namespace {

using Board = int[Two::kSize][Two::kSize];

// Lays out known boards, moves the tiles directly or by swipes, and compares the resulting values,
// score and notes. Boards are written with row 0 at the bottom, so moving up goes toward row 3.
// The board and the tile list hold the same tiles, and a shared check compares the two after
// moves. Merges are also counted in a shared data object, where tests compare differences instead
// of totals. A second fixture covers a single tile, with pictures whose widths reveal which one is
// shown.
class TwoTest : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override
    {
        PuzzleFixture::SetUp();
        // Seeding comes before the game is created because creation already draws random tiles; a
        // fixed seed makes them repeatable.
        srand48(11);
        game = Two::create();
        scene->addChild(game);
        step();
    }

    // Values of one column (rows 0 to 3, bottom first) or one row (columns 0 to 3).
    std::vector<int> column(int k) const
    {
        std::vector<int> values;
        for (int r = 0; r < Two::kSize; ++r)
            values.push_back(game->getValueAt(r, k));
        return values;
    }
    std::vector<int> row(int r) const
    {
        std::vector<int> values;
        for (int k = 0; k < Two::kSize; ++k)
            values.push_back(game->getValueAt(r, k));
        return values;
    }
    // Every cell's tile knows its cell, and the list holds exactly the tiles on the board.
    void expectConsistent() const
    {
        // Counting the occupied cells and comparing with the list catches a merged tile that
        // stayed in the list as well as a tile on the board that the list lost.
        size_t onBoard = 0;
        for (int r = 0; r < Two::kSize; ++r)
            for (int k = 0; k < Two::kSize; ++k)
                if (NumberTiled* tile = game->getTileAt(r, k)) {
                    ++onBoard;
                    EXPECT_EQ(tile->getRow(), r);
                    EXPECT_EQ(tile->getColumn(), k);
                    EXPECT_EQ(tile->getParent(), game->getTileContainer());
                }
        EXPECT_EQ(onBoard, game->getTiles().size());
    }
    void swipe(const Vec2& from, const Vec2& to)
    {
        // A frame runs after the press and another after the release, so the caller sees the state
        // after the whole gesture.
        press(from);
        step();
        release(to);
        step();
    }

    // Set anew for each test; the scene holds it as a child.
    Two* game = nullptr;
};

TEST_F(TwoTest, StartsWithTwoTilesOfTwoOrFourAndAZeroScore)
{
    ASSERT_EQ(game->getTiles().size(), 2u);
    for (NumberTiled* tile : game->getTiles()) {
        EXPECT_TRUE(tile->getNumber() == 2 || tile->getNumber() == 4);
        EXPECT_TRUE(tile->getCanMerge());
    }
    EXPECT_EQ(game->getScore(), 0);
    expectConsistent();
}

// One line of tiles before and after a move, both in the same order. The gain is the sum of the
// tiles made by merging, so two new fours give 8.
struct SlideCase {
    const char* name;
    MOVE_DIR dir;
    std::vector<int> before; // one line: a column bottom first for up and down, a row left first otherwise
    std::vector<int> after;
    int scoreGain;
};

class TwoSlideTest : public TwoTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(TwoSlideTest, SlidesAndMergesEachTileAtMostOnce)
{
    const SlideCase& c = GetParam();
    const bool vertical = c.dir == MOVE_UP || c.dir == MOVE_DOWN;
    // All other cells stay zero. The line goes into column 1 or row 2, so a move that confused
    // rows with columns would not leave the expected values there.
    Board board = {};
    for (int i = 0; i < Two::kSize; ++i) {
        if (vertical)
            board[i][1] = c.before[i];
        else
            board[2][i] = c.before[i];
    }
    TwoTestAccess::setBoard(game, board);
    // The single moves are called directly because moveAllTiled also adds a new tile, which could
    // land in the line under test.
    switch (c.dir) {
    case MOVE_UP: game->moveUp(); break;
    case MOVE_DOWN: game->moveDown(); break;
    case MOVE_LEFT: game->moveLeft(); break;
    case MOVE_RIGHT: game->moveRight(); break;
    }
    EXPECT_EQ(vertical ? column(1) : row(2), c.after);
    // A new game starts at zero, so the total equals this move's gain.
    EXPECT_EQ(game->getScore(), c.scoreGain);
    expectConsistent();
}

// Merging starts at the edge the tiles move toward. In MadeFourDoesNotMergeAgain the 4 goes to the
// top, the two twos join below it into a second 4, and the pair stays apart with a gain of 4. In
// EdgeMostPairMergesFirst the two right twos become 4 and the left one slides up beside them,
// giving 0, 0, 2, 4.
INSTANTIATE_TEST_SUITE_P(
    Lines, TwoSlideTest,
    ::testing::Values(SlideCase{"FourTwosUp", MOVE_UP, {2, 2, 2, 2}, {0, 0, 4, 4}, 8},
                      SlideCase{"MadeFourDoesNotMergeAgain", MOVE_UP, {2, 2, 4, 0}, {0, 0, 4, 4}, 4},
                      SlideCase{"MadeEightStopsTheNextEight", MOVE_DOWN, {4, 4, 8, 0}, {8, 8, 0, 0}, 8},
                      SlideCase{"GapsCloseBeforeAMerge", MOVE_LEFT, {2, 0, 0, 2}, {4, 0, 0, 0}, 4},
                      SlideCase{"EdgeMostPairMergesFirst", MOVE_RIGHT, {2, 2, 2, 0}, {0, 0, 2, 4}, 4},
                      SlideCase{"UnequalNeighboursStay", MOVE_RIGHT, {8, 4, 2, 2}, {0, 8, 4, 4}, 4},
                      SlideCase{"NothingToMerge", MOVE_LEFT, {0, 2, 4, 8}, {2, 4, 8, 0}, 0}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

struct GestureCase {
    const char* name;
    Vec2 from;
    Vec2 to;
    int row;    // where the lone tile from (1, 1) ends
    int column;
    // One for a swipe and none for a tap; the test also derives from it whether a new tile is
    // expected.
    int notes;
};

class TwoGestureTest : public TwoTest, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(TwoGestureTest, ASwipeMovesTowardItsLongerAxisAndSoundsANote)
{
    const GestureCase& c = GetParam();
    Board board = {};
    // From (1, 1) each direction leads to a different cell: (3, 1), (0, 1), (1, 0) or (1, 3). A
    // wrong direction therefore cannot pass.
    board[1][1] = 2;
    TwoTestAccess::setBoard(game, board);
    // The pointer is taken before the swipe to prove that the same tile moves and is not replaced
    // by another.
    NumberTiled* tile = game->getTileAt(1, 1);
    swipe(c.from, c.to);
    EXPECT_EQ(tile->getRow(), c.row);
    EXPECT_EQ(tile->getColumn(), c.column);
    EXPECT_EQ(game->getTileAt(c.row, c.column), tile);
    EXPECT_EQ(notesPlayed(), c.notes);
    // A swipe that moved adds a tile; a tap adds none.
    EXPECT_EQ(game->getTiles().size(), c.notes == 1 ? 2u : 1u);
}

// Touch y grows upward, so a drag from 400 to 700 is a move up. In the tie both axes change by 100
// and the vertical one wins, downward because y falls. A change of 10 on both axes is still a tap,
// while 11 on one axis is enough for a swipe.
INSTANTIATE_TEST_SUITE_P(
    Gestures, TwoGestureTest,
    ::testing::Values(GestureCase{"Up", {360, 400}, {370, 700}, 3, 1, 1},
                      GestureCase{"Down", {360, 700}, {350, 400}, 0, 1, 1},
                      GestureCase{"Left", {500, 600}, {200, 620}, 1, 0, 1},
                      GestureCase{"Right", {200, 600}, {500, 580}, 1, 3, 1},
                      GestureCase{"DiagonalTieIsVertical", {300, 500}, {400, 400}, 0, 1, 1},
                      GestureCase{"TapWithinTenPixels", {300, 500}, {310, 490}, 1, 1, 0},
                      GestureCase{"ElevenPixelsIsASwipe", {300, 500}, {311, 500}, 1, 3, 1}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

TEST_F(TwoTest, ABlockedSwipeSoundsButChangesNothing)
{
    const Board board = {{2, 4, 2, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    TwoTestAccess::setBoard(game, board);
    // The tiles lie on the bottom row and fill it with no equal neighbours, so only the way up is
    // open.
    EXPECT_FALSE(game->canMove(MOVE_DOWN));
    EXPECT_FALSE(game->canMove(MOVE_LEFT));
    EXPECT_FALSE(game->canMove(MOVE_RIGHT));
    EXPECT_TRUE(game->canMove(MOVE_UP));
    // The note belongs to the gesture and not to its success, so it sounds although no tile moves
    // and none is added.
    swipe({360, 700}, {360, 300});
    EXPECT_EQ(notesPlayed(), 1);
    EXPECT_EQ(game->getTiles().size(), 4u);
    EXPECT_EQ(row(0), (std::vector<int>{2, 4, 2, 4}));
    EXPECT_EQ(game->getScore(), 0);
}

TEST_F(TwoTest, AMergingSwipeShowsTheScoreAndCountsEveryMerge)
{
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    // The counter lives in a shared object that other tests change too, so only the difference is
    // compared.
    const int before = data->getTimeOne();
    const Board board = {{2, 2, 4, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    TwoTestAccess::setBoard(game, board);
    // 2 + 2 makes 4 and 4 + 4 makes 8, which gives 12 points and two merges. Four tiles become
    // two, and the new tile brings the count to three.
    game->moveAllTiled(MOVE_LEFT);
    // Only the first two cells are certain, since the new tile may land in either of the other
    // two.
    EXPECT_EQ(row(0)[0], 4);
    EXPECT_EQ(row(0)[1], 8);
    EXPECT_EQ(game->getScore(), 12);
    EXPECT_EQ(data->getTimeOne(), before + 2);
    EXPECT_EQ(game->getTiles().size(), 3u);
    // The label's glyphs spell the score.
    EXPECT_EQ(game->getScoreLabel()->getGlyphs().size(), 2u);
    expectConsistent();
}

TEST_F(TwoTest, AFullBoardWithAnEqualPairIsNotOverAndRefillsTheFreedCell)
{
    // The last line is the top row. No column has equal neighbours, so up is blocked, but the two
    // fours at the right of the top row can merge.
    const Board board = {{2, 4, 8, 16}, {16, 8, 4, 2}, {2, 4, 8, 16}, {16, 8, 4, 4}};
    TwoTestAccess::setBoard(game, board);
    EXPECT_FALSE(game->canMove(MOVE_UP));
    EXPECT_TRUE(game->canMove(MOVE_RIGHT));
    game->moveAllTiled(MOVE_RIGHT);
    // The top row 16, 8, 4, 4 becomes 16, 8, 8 shifted right. That frees cell (3, 0), and the new
    // tile fills the board to 16 again.
    EXPECT_EQ(game->getValueAt(3, 3), 8);
    EXPECT_EQ(game->getTiles().size(), 16u);
    EXPECT_NE(game->getTileAt(3, 0), nullptr); // the only free cell after the merge
    expectConsistent();
}

TEST_F(TwoTest, TheLastTileThatLeavesNoMoveEndsTheRunAndTouchesDoNothing)
{
    // The one free cell, (3, 3), has a 16 to its left and a 16 below it. A new tile is 2 or 4, so
    // it can match neither and no move remains.
    const Board board = {{8, 16, 8, 16}, {16, 8, 16, 8}, {8, 16, 8, 16}, {16, 8, 16, 0}};
    TwoTestAccess::setBoard(game, board);
    game->newNumberTiled();
    ASSERT_NE(game->getTileAt(3, 3), nullptr);
    EXPECT_TRUE(game->isOver());
    swipe({360, 300}, {360, 700});
    EXPECT_EQ(notesPlayed(), 0);
    EXPECT_EQ(game->getTiles().size(), 16u);
}

TEST_F(TwoTest, NewTilesSpreadOverEveryEmptyCell)
{
    // One counter for each cell, at row * 4 + column, so (1, 2) is counted at 6.
    std::vector<int> hits(Two::kSize * Two::kSize, 0);
    for (int i = 0; i < 400; ++i) {
        // The board is laid out again each time, so every draw chooses among the same 15 empty
        // cells. 400 draws give about 27 for each, well above the bound of 8.
        const Board board = {{2, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
        TwoTestAccess::setBoard(game, board);
        game->newNumberTiled();
        for (int r = 0; r < Two::kSize; ++r)
            for (int k = 0; k < Two::kSize; ++k)
                if ((r != 0 || k != 0) && game->getTileAt(r, k) != nullptr)
                    ++hits[r * Two::kSize + k];
    }
    EXPECT_EQ(hits[0], 0);
    for (int cell = 1; cell < Two::kSize * Two::kSize; ++cell)
        EXPECT_GT(hits[cell], 8) << "cell " << cell;
}

// ---- the tile ----

class NumberTiledTest : public puzzletest::PuzzleFixture {
protected:
    // The pictures are written before a test creates any tile. Picture i is 60 + i wide, so a
    // width of 67 means picture 7.
    void SetUp() override
    {
        PuzzleFixture::SetUp();
        // Pictures of different widths tell which one a square shows.
        for (int i = 1; i <= 12; ++i)
            writePicture("merge/yanse" + std::to_string(i) + ".png", 60 + i, 60);
    }
    static float squareWidth(NumberTiled* tile)
    {
        // The square is found by its tag and the cast is unchecked, so the tag must belong to a
        // sprite.
        return static_cast<Sprite*>(tile->getChildByTag(NumberTiled::kSquareTag))->getContentSize().width;
    }
};

TEST_F(NumberTiledTest, AFreshTileIsFourExactlyWhenTheDrawEndsInSeven)
{
    for (long seed = 1; seed < 60; ++seed) {
        // The draw is predicted from the same generator that the tile uses.
        srand48(seed);
        const long draw = lrand48() % 10;
        // Seeding again makes the tile's own first draw the number just predicted; without it the
        // tile would get the second one.
        srand48(seed);
        NumberTiled* tile = NumberTiled::create();
        EXPECT_EQ(tile->getNumber(), draw == 7 ? 4 : 2) << "seed " << seed;
        // A four shows picture 2 and a two shows picture 1.
        EXPECT_EQ(squareWidth(tile), draw == 7 ? 62 : 61);
    }
}

TEST_F(NumberTiledTest, DoublingChangesPictureAndLabelScaleByTheTable)
{
    struct Case {
        int from;
        int to;
        // The index is the power of two: 128 is the 7th, giving 67, and 4096 the 12th, giving 72.
        // 8192 would be the 13th but keeps picture 12.
        float width;      // 60 + picture index
        // Numbers of up to three digits use 1.2 and those of four digits 0.85.
        float labelScale;
    };
    const Case cases[] = {{2, 4, 62, 1.2f}, {64, 128, 67, 1.2f}, {256, 512, 69, 1.2f},
                          {512, 1024, 70, 0.85f}, {2048, 4096, 72, 0.85f}, {4096, 8192, 72, 0.85f}};
    LittleGames_GameData* data = LittleGames_GameData::getInstance();
    for (const Case& c : cases) {
        NumberTiled* tile = NumberTiled::create();
        tile->setNumber(c.from);
        // Read anew for each case, because every doubling raises the shared counter by one.
        const int merges = data->getTimeOne();
        tile->doubleNumber();
        EXPECT_EQ(tile->getNumber(), c.to);
        EXPECT_EQ(squareWidth(tile), c.width) << c.to;
        EXPECT_FLOAT_EQ(tile->getNumberLabel()->getScale(), c.labelScale) << c.to;
        EXPECT_EQ(tile->getNumberLabel()->getGlyphs().size(), std::to_string(c.to).size());
        EXPECT_EQ(data->getTimeOne(), merges + 1);
    }
}

TEST_F(NumberTiledTest, StepsOfOneSwipeAddUpWithinATenthOfASecond)
{
    NumberTiled* tile = NumberTiled::create();
    scene->addChild(tile);
    tile->moveTo(0, 0);
    step();
    EXPECT_EQ(tile->getPosition(), Vec2(14, 14));
    // The first two arguments name the cell to reach and the last two pass the step. The three
    // calls come without a frame in between, so their movements overlap.
    tile->moveBy(0, 1, 1, 0);
    tile->moveBy(0, 2, 1, 0);
    tile->moveBy(0, 3, 1, 0);
    step(7);
    EXPECT_EQ(tile->getColumn(), 3);
    // Cells are 90 apart from an origin of 14, so column 3 lies at 284. If a later step replaced
    // an earlier one, the tile would stop short of it.
    EXPECT_NEAR(tile->getPositionX(), 14 + 3 * 90, 0.01);
    EXPECT_EQ(tile->getPositionY(), 14);
}

} // namespace
