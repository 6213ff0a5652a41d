// The block puzzle's board, tray and game layer: drops accepted and refused, line clears and
// their score, the praise, the fit test, the dealing rules, the best score and the end.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "LittleGames/blockten/BlockTen.h"
#include "LittleGames/blockten/BlockTenGameLayer.h"
#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/GameBoard.h"
#include "LittleGames/blockten/Reward.h"
#include "LittleGames/blockten/TouchBoard.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "tests/Classes/LittleGames/PuzzleFixture.h"
#include "tests/Classes/LittleGames/blockten/GameBoardTestAccess.h"

using namespace engine;

namespace {

using Fill = std::function<bool(int row, int col)>;

// Builds a real game layer in the fixture's scene and drives it in two ways: by touches on the
// tray, or by calling the board and tray directly. Direct calls go past the tray's touch checks,
// which lets a test reach the board's own refusals. Row 0 is the bottom one, since a square's
// centre lies at y = row x 65 + 31. A piece is placed by its head square, from which the bars and
// the 3 x 3 block used here run right and down.
class BlockTenTest : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override
    {
        PuzzleFixture::SetUp();
        useShippedResources();
        // The search path for the shipped resources must be set before this load. A failed load is
        // fatal, so googletest skips the test body, which would otherwise use the null pointers
        // below.
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(BlockTen::kSheet));
        layer = BlockTenGameLayer::create();
        scene->addChild(layer);
        step();
        board = layer->getGameBoard();
        tray = layer->getTouchBoard();
    }

    // Writes straight into the board's table, without score or tray. It adds squares and never
    // removes any, so repeated calls accumulate.
    void fill(const Fill& filled)
    {
        for (int row = 0; row < GameBoard::kLines; ++row)
            for (int col = 0; col < GameBoard::kLines; ++col)
                if (filled(row, col))
                    GameBoardTestAccess::fillGird(board, row, col, 9);
    }
    // Keeps only the given kinds in the tray's slots (-1 for an empty slot).
    void setTray(const std::vector<int>& kinds)
    {
        // A reference, so the assignments below change the tray's own slots. The list of kinds
        // needs at least as many entries as there are slots.
        std::vector<Cell*>& slots = tray->getNextCellsVec();
        for (size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] != nullptr)
                slots[i]->removeFromParent();
            slots[i] = nullptr;
            if (kinds[i] >= 0) {
                slots[i] = Cell::create(kinds[i], false);
                // The tag carries the slot index, and the position and scale are those of a piece
                // at rest, so the tray can treat it like a dealt one.
                slots[i]->setTag(static_cast<int>(i));
                slots[i]->setPosition(tray->getSlotInfo(static_cast<int>(i)).position);
                slots[i]->setScale(TouchBoard::kRestScale);
                tray->addChild(slots[i]);
            }
        }
    }
    // A piece held over the board with its head square's centre on the square's centre, offset
    // by `nudge` px; dropped there.
    bool drop(int kind, int row, int col, const Vec2& nudge = Vec2::ZERO)
    {
        Cell* piece = Cell::create(kind, false);
        tray->addChild(piece, 2);
        holdOver(piece, row, col, nudge);
        const bool placed = board->addCell(piece);
        piece->removeFromParent(); // emptied when placed; the tray would send a refused one home
        return placed;
    }
    // Stops a piece of the tray where its head square's centre lies on the square's centre.
    void holdOver(Cell* piece, int row, int col, const Vec2& nudge = Vec2::ZERO)
    {
        // A lift or slide still running would move the piece away again on the next frame.
        piece->stopAllActions();
        // The piece's origin is the square's centre less the head square's offset within the
        // piece. That point is in board space, while the piece is a child of the tray, so it goes
        // through world space into the tray's.
        const Vec2 origin = board->getPositionByRowCol(row, col) - piece->getHeadPosition() + nudge;
        piece->setPosition(tray->convertToNodeSpace(board->convertToWorldSpace(origin)));
    }
    Vec2 slotOnScreen(int slot) const { return tray->convertToWorldSpace(tray->getSlotInfo(slot).position); }
    Reward* praise() const
    {
        for (Node* child : board->getChildren())
            if (auto* reward = dynamic_cast<Reward*>(child))
                return reward;
        return nullptr;
    }
    // Recognises the warning by its z-order among the layer's children; the tray is left out so
    // that its own z-order cannot count as one.
    bool warningShown() const
    {
        for (Node* child : layer->getChildren())
            if (child != tray && child->getLocalZOrder() == BlockTenGameLayer::kWarningZOrder)
                return true;
        return false;
    }
    // Counts table entries, not sprites: a cleared square leaves the table at once, while its
    // sprite stays a child of the board until it has shrunk.
    int squaresOnBoard() const
    {
        int squares = 0;
        for (int row = 0; row < GameBoard::kLines; ++row)
            for (int col = 0; col < GameBoard::kLines; ++col)
                squares += GameBoardTestAccess::gird(board, row, col) != nullptr ? 1 : 0;
        return squares;
    }

    // The scene holds the layer, and the board and tray are fetched from it, so all three pointers
    // are good while the layer lives.
    BlockTenGameLayer* layer = nullptr;
    GameBoard* board = nullptr;
    TouchBoard* tray = nullptr;
};

TEST_F(BlockTenTest, TheScreenStartsWithAnEmptyBoardThreePiecesAndAZeroScore)
{
    EXPECT_EQ(board->getContentSize(), Size(647, 647));
    EXPECT_EQ(squaresOnBoard(), 0);
    EXPECT_EQ(board->getMaxRow_continuousBlank(), 10);
    EXPECT_EQ(board->getMaxCol_continuousBlank(), 10);
    ASSERT_EQ(tray->getNextCellsVec().size(), 3u);
    for (Cell* piece : tray->getNextCellsVec()) {
        ASSERT_NE(piece, nullptr);
        // The clear cases place a kind 19 by hand, but the tray does not deal it.
        EXPECT_LE(piece->getType(), 18);
        EXPECT_FLOAT_EQ(piece->getScale(), 0.5f);
    }
    EXPECT_EQ(layer->getScore(), 0);
    EXPECT_EQ(layer->getScoreLabel()->getString(), "0");
}

// The two maxima are handed to testCanPlayCell as limits. Taken columns 4 and 9 leave free runs
// 0-3 and 5-8 in a row, so a flat five is too wide for 4, while an upright five needs one column
// and up to 10 rows.
TEST_F(BlockTenTest, LongestFreeRunsAndTheBoxTestComeBeforeAnySearch)
{
    // A square at columns 4 and 9 of every row: rows have runs of four, columns of ten.
    fill([](int, int col) { return col == 4 || col == 9; });
    EXPECT_EQ(board->getMaxRow_continuousBlank(), 4);
    EXPECT_EQ(board->getMaxCol_continuousBlank(), 10);
    Cell* flatFive = Cell::create(13, false);
    Cell* uprightFive = Cell::create(12, false);
    EXPECT_FALSE(board->testCanPlayCell(flatFive, 4, 10));
    EXPECT_TRUE(board->testCanPlayCell(uprightFive, 4, 10));
    EXPECT_TRUE(board->testCanPlayCell(Cell::create(11, false), 4, 10)); // four fits between
    // An empty list of squares counts as no place at all, and column 10 lies just past the last
    // one.
    EXPECT_FALSE(board->isBoardEmptyFor({}));
    EXPECT_FALSE(board->isBoardEmptyFor({Pos(0, 4)}));
    EXPECT_FALSE(board->isBoardEmptyFor({Pos(0, 0), Pos(0, 10)}));
    EXPECT_TRUE(board->isBoardEmptyFor({Pos(0, 0), Pos(9, 8)}));
}

TEST_F(BlockTenTest, TheSearchStaysOnTheBoardForAPieceOfNoHeight)
{
    Cell* square = Cell::create(0, false);
    square->setColGirdsNum(0);
    // The empty board has to stay first: fill only adds squares, so the board is full from the
    // second case on.
    const struct {
        const char* what;
        bool full;
        int height;
        bool fits;
    } cases[] = {
        {"empty board, no height", false, 0, true},
        {"full board, no height: every row down to 0, none below", true, 0, false},
        {"full board, a height below zero", true, -2, false},
        {"full board, one row", true, 1, false},
    };
    for (const auto& c : cases) {
        fill([&](int, int) { return c.full; });
        EXPECT_EQ(board->testCanPlay_erraticCell(square, c.height), c.fits) << c.what;
    }
}

// One drop: the piece's kind, the row and column aimed at with its head square, the offset from
// that square's centre in px, and whether the board should take it.
struct DropCase {
    const char* name;
    int kind;
    int row;
    int col;
    Vec2 nudge;
    bool placed;
};

class BlockTenDropTest : public BlockTenTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(BlockTenDropTest, ADropIsPlacedOnlyWhereEverySquareLandsFree)
{
    const DropCase& c = GetParam();
    // A lone square in the middle gives the overlap case something to hit; a refused drop must
    // leave it as the one square on the board.
    GameBoardTestAccess::fillGird(board, 5, 5, 3);
    EXPECT_EQ(drop(c.kind, c.row, c.col, c.nudge), c.placed);
    if (!c.placed) {
        EXPECT_EQ(squaresOnBoard(), 1);
        EXPECT_EQ(layer->getScore(), 0);
        EXPECT_EQ(board->getHeldScore(), 0);
        return;
    }
    // The squares snap onto their centres in 0.1 s.
    step(8);
    // The board reports the squares it filled. Each sprite must have moved from the piece to the
    // board and sit on its centre, for example x = 9 x 65 + 31 = 616 in column 9.
    for (const Pos& square : board->getPlacedGirds()) {
        Sprite* sprite = GameBoardTestAccess::gird(board, square.row, square.col);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), board);
        EXPECT_NEAR(sprite->getPositionX(), square.col * 65 + 31, 0.01);
        EXPECT_NEAR(sprite->getPositionY(), square.row * 65 + 31, 0.01);
    }
}

// The nudges probe the edges of the mapping. In column 0 the centre is at x = 31: kind 2 pushed by
// -50 has its head at -19 and is still taken, while the single square pushed by -40 has its origin
// at -9 and is refused. An offset of 30 px stays under half the 65 px spacing, so it snaps.
INSTANTIATE_TEST_SUITE_P(
    Drops, BlockTenDropTest,
    ::testing::Values(DropCase{"SingleSquareInACorner", 0, 0, 0, {}, true},
                      DropCase{"BlockInTheTopRightCorner", 18, 9, 7, {}, true},
                      DropCase{"OffTheRightEdge", 13, 0, 6, {}, false},
                      DropCase{"OffTheBottomEdge", 12, 3, 0, {}, false},
                      DropCase{"OntoATakenSquare", 9, 6, 4, {}, false},
                      DropCase{"HeadLeftOfTheBoardStillMapsToColumnZero", 2, 4, 0, {-50, 0}, true},
                      DropCase{"OriginOutsideTheBoard", 0, 4, 0, {-40, 0}, false},
                      DropCase{"NearlyASquareOffStillSnaps", 0, 4, 4, {30, -30}, true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// A prefilled board, the drop that completes it, and the state expected right after the drop and
// again once the delayed step has run.
struct ClearCase {
    const char* name;
    Fill prefill;
    int kind;
    int row; // of the head square
    int col;
    int atOnce;  // score right after the drop
    int later;   // score after the delayed step
    int left;    // squares still on the board
    int praise;  // praise mode, -1 none
};

class BlockTenClearTest : public BlockTenTest, public ::testing::WithParamInterface<ClearCase> {};

// Reads the score twice, because a drop that completes lines scores nothing until the clear runs,
// while one without lines scores its squares at once. The board counts as settling in both cases.
TEST_P(BlockTenClearTest, FullLinesClearAfterATenthAndScoreTheirBonus)
{
    const ClearCase& c = GetParam();
    setTray({0, 0, 0}); // always something that fits, so the game goes on
    fill(c.prefill);
    ASSERT_TRUE(drop(c.kind, c.row, c.col));
    EXPECT_EQ(layer->getScore(), c.atOnce);
    EXPECT_TRUE(board->getIsPopingFlash());
    // 7 frames at 60 a second are 0.117 s, just past the tenth of a second that the clear waits.
    step(7);
    EXPECT_EQ(layer->getScore(), c.later);
    EXPECT_EQ(layer->getScoreLabel()->getString(), std::to_string(c.later));
    EXPECT_EQ(squaresOnBoard(), c.left) << "the table frees cleared squares at once";
    EXPECT_FALSE(board->getIsPopingFlash());
    Reward* reward = praise();
    if (c.praise < 0) {
        EXPECT_EQ(reward, nullptr);
    } else {
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(reward->getMode(), c.praise);
        EXPECT_EQ(reward->getLocalZOrder(), GameBoard::kRewardZOrder);
    }
    // The shrinking squares are gone once their waves end.
    step(60);
    // The praise may still be on the board, so it is left out of the count; the remaining children
    // must match the squares in the table.
    int sprites = 0;
    for (Node* child : board->getChildren())
        sprites += dynamic_cast<Reward*>(child) == nullptr ? 1 : 0;
    EXPECT_EQ(sprites, c.left);
    EXPECT_FALSE(layer->isGameOver());
}

// The score is one point a square plus a bonus for n lines together, which in these cases equals 5
// x n x (n + 1): 3 + 10 for one row, 1 + 30 for two lines, 3 + 60 for three, 9 + 210 for six. The
// prefills leave out just the squares the piece covers: the five-row case lacks column 0 in rows 0
// to 4, which the upright five fills, completing the column as well. One or two lines bring no
// praise.
INSTANTIATE_TEST_SUITE_P(
    Clears, BlockTenClearTest,
    ::testing::Values(
        ClearCase{"NothingFullScoresTheSquaresAtOnce", [](int, int) { return false; }, 19, 5, 5, 6, 6, 6, -1},
        ClearCase{"ThreeSquaresCompleteARow", [](int row, int col) { return row == 0 && col < 7; }, 8, 0, 7, 0, 13,
                  0, -1},
        ClearCase{"ARowAndAColumnCrossing", [](int row, int col) { return (row == 0) != (col == 0); }, 0, 0, 0, 0,
                  31, 0, -1},
        ClearCase{"ThreeRowsArePraisedGood", [](int row, int col) { return row < 3 && col > 0; }, 7, 2, 0, 0, 63, 0,
                  REWARD_GOOD},
        ClearCase{"FiveRowsAndAColumnAreUnbelievable",
                  [](int row, int col) { return (row < 5 && col > 0) || (col == 0 && row > 4); }, 12, 4, 0, 0,
                  5 + 210, 0, REWARD_UNBELIEVABLE},
        ClearCase{"ABlockMakesSixLines", [](int row, int col) { return (row < 3) != (col < 3); }, 18, 2, 0, 0, 219,
                  0, REWARD_UNBELIEVABLE}),
    [](const ::testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

TEST_F(BlockTenTest, ASecondDropWaitsUntilTheFirstHasCleared)
{
    setTray({0, 0, 0});
    fill([](int row, int col) { return row == 0 && col > 0; });
    ASSERT_TRUE(drop(0, 0, 0));
    EXPECT_TRUE(board->getIsPopingFlash());
    // The tray takes no touch while the board settles.
    const Vec2 slot = tray->convertToWorldSpace(tray->getSlotInfo(1).position);
    press(slot);
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    release(slot);
    step(7);
    EXPECT_EQ(GameBoardTestAccess::gird(board, 0, 5), nullptr);
    // One point for the square and 10 for its row; the touch added nothing.
    EXPECT_EQ(layer->getScore(), 11);
}

// A finger that went down before the drop must not get round the tray's check by moving onto a
// piece during the settling.
TEST_F(BlockTenTest, ASecondFingerLiftsNothingWhileTheBoardSettles)
{
    setTray({-1, 0, 0});
    fill([](int row, int col) { return row == 0 && col > 0; });
    // The second finger rests on the empty slot; the first lifts a square and completes row 0.
    press(slotOnScreen(0), 2);
    press(slotOnScreen(1), 1);
    step(8);
    ASSERT_NE(tray->getSelectedCell(), nullptr);
    // The drop goes by where the piece is, not the finger: the finger is released over its slot,
    // yet the square lands in row 0.
    holdOver(tray->getSelectedCell(), 0, 0);
    release(slotOnScreen(1), 1);
    // A single frame, so the clear is still pending when the second finger moves.
    step();
    ASSERT_TRUE(board->getIsPopingFlash());

    moveTo(slotOnScreen(2), 2);
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    // Runs only if the check above has failed: the piece is then held over a free square, so that
    // the release also shows whether the board would take it.
    if (Cell* second = tray->getSelectedCell())
        holdOver(second, 5, 5);
    release(slotOnScreen(2), 2);
    step(7);
    EXPECT_EQ(GameBoardTestAccess::gird(board, 0, 5), nullptr) << "the first square's row is cleared";
    EXPECT_EQ(GameBoardTestAccess::gird(board, 5, 5), nullptr);
    EXPECT_EQ(layer->getScore(), 11);
    ASSERT_NE(tray->getNextCellsVec()[2], nullptr);
    EXPECT_NEAR(tray->getNextCellsVec()[2]->getPositionX(), tray->getSlotInfo(2).position.x, 0.5);
}

// Selects and places through the tray's methods, since a touch would be turned away earlier. This
// reaches the board's own refusal, after which the piece must keep its slot, its parent and its
// resting scale, and the pending clear must still finish.
TEST_F(BlockTenTest, ADropWhileTheBoardSettlesIsRefusedAndGoesBackToItsSlot)
{
    setTray({0, 0, 0});
    fill([](int row, int col) { return row == 0 && col > 0; });
    ASSERT_TRUE(drop(0, 0, 0));
    tray->setSelectCell(tray->getSlotInfo(1).position);
    Cell* piece = tray->getSelectedCell();
    ASSERT_NE(piece, nullptr);
    holdOver(piece, 5, 5);
    tray->placeCell(Vec2::ZERO);
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    EXPECT_EQ(tray->getNextCellsVec()[1], piece);
    EXPECT_EQ(piece->getParent(), tray);
    EXPECT_EQ(GameBoardTestAccess::gird(board, 5, 5), nullptr);
    step(8);
    EXPECT_NEAR(piece->getPositionX(), tray->getSlotInfo(1).position.x, 0.5);
    EXPECT_NEAR(piece->getPositionY(), tray->getSlotInfo(1).position.y, 0.5);
    EXPECT_FLOAT_EQ(piece->getScale(), TouchBoard::kRestScale);
    EXPECT_FALSE(tray->getIsSelSellMoving());
    EXPECT_EQ(GameBoardTestAccess::gird(board, 0, 5), nullptr);
    EXPECT_EQ(layer->getScore(), 11);
}

TEST_F(BlockTenTest, AMoveAfterWhichNothingFitsEndsTheGameWithItsLinesCounted)
{
    // No three free squares in a row anywhere, and a 3 x 3 block waiting in the tray.
    setTray({-1, 18, -1});
    // Completing row 0 empties it, but the block also needs the two rows above. There every third
    // square is taken, so any three neighbouring columns hold one, as columns 2, 5 and 8 do in row
    // 1. The block therefore fits nowhere even after the clear.
    fill([](int row, int col) { return row == 0 ? col > 0 : (row + col) % 3 == 0; });
    ASSERT_TRUE(drop(0, 0, 0));
    step(7);
    EXPECT_TRUE(layer->isGameOver());
    EXPECT_EQ(layer->getScore(), 11);
    EXPECT_EQ(praise(), nullptr);
    // The dim layer takes every touch now.
    press(tray->convertToWorldSpace(tray->getSlotInfo(1).position));
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
}

// ---- the tray ----

struct SlotCase {
    float x;  // px in a tray 720 wide: the bands end at 234 and 486, exclusive
    int slot;
};

class TraySlotTest : public BlockTenTest, public ::testing::WithParamInterface<SlotCase> {};

// Passes tray coordinates directly, so the limits can be tested to a tenth of a pixel without a
// conversion from the screen.
TEST_P(TraySlotTest, ATouchPicksTheFirstSlotWhoseLimitLiesPastIt)
{
    ASSERT_EQ(tray->getContentSize().width, 720);
    tray->setSelectCell(Vec2(GetParam().x, 50));
    EXPECT_EQ(tray->getSelectedCell(), tray->getNextCellsVec()[GetParam().slot]);
    EXPECT_EQ(tray->getSelectedCell()->getLocalZOrder(), TouchBoard::kLiftedZOrder);
}

// 233.9 and 234 lie on either side of the first limit, 485.9 and 486 of the second; the tray's
// right edge, 720, still belongs to the last slot.
INSTANTIATE_TEST_SUITE_P(Bands, TraySlotTest,
                         ::testing::Values(SlotCase{0, 0}, SlotCase{233.9f, 0}, SlotCase{234, 1},
                                           SlotCase{485.9f, 1}, SlotCase{486, 2}, SlotCase{720, 2}));

TEST_F(BlockTenTest, ALiftedPieceRisesAboveTheFingerAndARefusedOneGoesBack)
{
    setTray({0, 3, 4});
    Cell* piece = tray->getNextCellsVec()[0];
    const Vec2 home = tray->getSlotInfo(0).position;
    const Vec2 finger = tray->convertToWorldSpace(home);
    press(finger);
    step(8);
    ASSERT_EQ(tray->getSelectedCell(), piece);
    EXPECT_FLOAT_EQ(piece->getScale(), 1.0f);
    const float trayHeight = tray->getContentSize().height;
    // The lift is 0.35 of the tray's height plus half the piece's own, which keeps taller pieces
    // clear of the finger too.
    EXPECT_NEAR(piece->getPositionY(), home.y + 0.35f * trayHeight + piece->getGirdsHeight() / 2, 0.5);
    // Let go where it was lifted: under the board, so it is refused and slides home.
    release(finger);
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    EXPECT_TRUE(tray->getIsSelSellMoving());
    press(finger);
    step();
    // The piece stays in its slot's entry during the slide, so it is the moving flag that has to
    // block this touch.
    EXPECT_EQ(tray->getSelectedCell(), nullptr) << "no new touch while it returns";
    release(finger);
    step(8);
    EXPECT_FALSE(tray->getIsSelSellMoving());
    EXPECT_NEAR(piece->getPositionX(), home.x, 0.5);
    EXPECT_NEAR(piece->getPositionY(), home.y, 0.5);
    EXPECT_FLOAT_EQ(piece->getScale(), 0.5f);
    EXPECT_EQ(tray->getNextCellsVec()[0], piece);
}

// A touch that starts on an empty slot is still followed, and picks up a piece once it moves over
// one.
TEST_F(BlockTenTest, ATouchOnAnEmptySlotLiftsThePieceItMovesOnto)
{
    setTray({-1, 3, 4});
    const Vec2 empty = tray->convertToWorldSpace(tray->getSlotInfo(0).position);
    press(empty);
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    moveTo(tray->convertToWorldSpace(tray->getSlotInfo(1).position));
    step();
    EXPECT_EQ(tray->getSelectedCell(), tray->getNextCellsVec()[1]);
    // Outside the tray nothing is claimed.
    release(tray->convertToWorldSpace(tray->getSlotInfo(1).position));
    // Lets the released piece get home first; while it slides the tray refuses touches anyway, and
    // the next check would prove nothing.
    step(10);
    press(Vec2(360, 640));
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
}

// The first call finds a piece left in the tray and deals nothing. The second, with true, deals a
// tray led by a single square, which takes no touch until its slide is over.
TEST_F(BlockTenTest, ANewTrayComesOnlyWhenEmptyAndSlidesInUntouchable)
{
    setTray({-1, 5, -1});
    tray->createNextCells(false);
    EXPECT_EQ(tray->getNextCellsVec()[0], nullptr);
    setTray({-1, -1, -1});
    tray->createNextCells(true);
    ASSERT_NE(tray->getNextCellsVec()[0], nullptr);
    EXPECT_EQ(tray->getNextCellsVec()[0]->getType(), 0);
    EXPECT_TRUE(tray->getIsNewCellsMoving());
    press(tray->convertToWorldSpace(tray->getSlotInfo(2).position));
    step();
    EXPECT_EQ(tray->getSelectedCell(), nullptr);
    release(tray->convertToWorldSpace(tray->getSlotInfo(2).position));
    step(20);
    EXPECT_FALSE(tray->getIsNewCellsMoving());
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(tray->getNextCellsVec()[j]->getPositionX(), tray->getSlotInfo(j).position.x, 0.5);
}

// Checks the odds of single draws, then the rules that hold across whole deals. Kind 18 has 1/38
// and kinds 14 to 17 about 0.7/38 = 0.0184, together 0.0263 + 4 x 0.0184 = 0.1; the other 14 kinds
// share the remaining 0.9.
TEST_F(BlockTenTest, DealsHoldOneLargePieceAtMostAndNoneRightAfterOne)
{
    Random::seed(5);
    std::map<int, int> draws;
    for (int i = 0; i < 38000; ++i)
        ++draws[tray->getNextCellKind()];
    // The map is ordered by kind, so its last entry is the highest kind drawn.
    EXPECT_EQ(draws.rbegin()->first, 18) << "no kind above 18";
    EXPECT_NEAR(draws[18] / 38000.0, 1 / 38.0, 0.004);
    for (int kind = 14; kind <= 17; ++kind)
        EXPECT_NEAR(draws[kind] / 38000.0, 0.0184, 0.004) << kind;
    for (int kind = 0; kind <= 13; ++kind)
        EXPECT_NEAR(draws[kind] / 38000.0, 0.9 / 14, 0.008) << kind;

    // The deal before the loop is not looked at, so the first round checks just the limit of one
    // large piece.
    bool previousHadLarge = false;
    for (int i = 0; i < 300; ++i) {
        // Needed in every round, because a tray that still holds a piece is not dealt again.
        setTray({-1, -1, -1});
        tray->createNextCells(false);
        int large = 0;
        for (Cell* piece : tray->getNextCellsVec())
            large += TouchBoard::isLargeKind(piece->getType()) ? 1 : 0;
        EXPECT_LE(large, 1);
        if (previousHadLarge) {
            EXPECT_EQ(large, 0) << "deal " << i;
        }
        previousHadLarge = large > 0;
    }
}

// No kind fits a full board, so the tray is replaced by one that starts with kind 0; that does not
// fit either, and the warning appears.
TEST_F(BlockTenTest, ATrayThatFitsNowhereIsDealtAgainLedByASingleSquare)
{
    fill([](int, int) { return true; });
    setTray({-1, -1, -1});
    tray->createNextCells(false);
    ASSERT_NE(tray->getNextCellsVec()[0], nullptr);
    EXPECT_EQ(tray->getNextCellsVec()[0]->getType(), 0);
    EXPECT_TRUE(warningShown()) << "even the forced tray fits nowhere";
}

TEST_F(BlockTenTest, ATrayThatPartlyFitsShowsTheWarningForASecond)
{
    // Two free squares side by side: single squares and pairs fit, little else.
    fill([](int row, int col) { return !(row == 9 && col < 2); });
    // What is dealt depends on the random sequence, and a tray in which all pieces fit brings no
    // warning, so it deals up to 20 times and stops at the first warning.
    for (int deal = 0; deal < 20 && !warningShown(); ++deal) {
        setTray({-1, -1, -1});
        tray->createNextCells(false);
    }
    ASSERT_TRUE(warningShown());
    // Together these two mean a partial fit: at least one piece has a place, but not all of them
    // do.
    EXPECT_TRUE(board->testHasLoactionToPlayCells());
    EXPECT_FALSE(board->testCanAllCellsPlaced());
    // 62 frames are 1.03 s, just past the second the warning stays.
    step(62);
    EXPECT_FALSE(warningShown());
}

// ---- the game layer ----

TEST_F(BlockTenTest, ANewBestIsSavedAtEveryPlacementThatPassesIt)
{
    ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(GM_BlockTen);
    ASSERT_NE(challenge, nullptr);
    // Copied now, because the record must not be touched once its manager has been destroyed.
    const int id = challenge->getID();
    challenge->setBestScore(20);
    layer->setChallenge(challenge);
    layer->addScore(15);
    EXPECT_EQ(challenge->getBestScore(), 20);
    layer->addScore(10);
    EXPECT_EQ(challenge->getBestScore(), 25);
    layer->addScore(1);
    EXPECT_EQ(layer->getScoreLabel()->getString(), "26");
    // The layer lets go of the record before the manager is destroyed. The new manager then has to
    // read 26 back from storage, which shows that the best was saved and not just held in memory.
    layer->setChallenge(nullptr);
    ChallengesManager::destroyInstance();
    EXPECT_EQ(ChallengesManager::getInstance()->getRecord(id)->getBestScore(), 26);
    // Without a challenge the score still counts.
    layer->addScore(4);
    EXPECT_EQ(layer->getScore(), 30);
}

} // namespace
