// The block puzzle's pieces and praise: every kind's shape, colour and box, board squares from
// a head square, the quarter turns, and the praise for three lines or more.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/Reward.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/Classes/LittleGames/PuzzleFixture.h"

using namespace engine;

namespace {

// Squares take their sprite frames from the sheet loaded in the set-up, so it must be in the frame
// cache before a test creates its first piece.
class BlockPiecesTest : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the later steps build on it. A failed ASSERT here
        // keeps the test body from running, so a missing sheet shows up as one clear failure.
        PuzzleFixture::SetUp();
        useShippedResources();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("blockten/blockten.plist"));
    }

    // The piece drawn from its squares, top row first, rows joined by " / ".
    static std::string shapeOf(const Cell* piece)
    {
        // The bounds can start at 0 because the head, at offset (0, 0), belongs to each piece.
        // Offsets grow upwards and to the right, so other squares may have negative rows or
        // columns.
        int minRow = 0, maxRow = 0, minCol = 0, maxCol = 0;
        for (const Pos& pos : piece->getGirds()) {
            minRow = std::min(minRow, pos.row);
            maxRow = std::max(maxRow, pos.row);
            minCol = std::min(minCol, pos.col);
            maxCol = std::max(maxCol, pos.col);
        }
        // The highest row becomes the first string, hence maxRow - pos.row as its index. For kind
        // 14 the offsets run from (0, 0) to (-2, 2), which gives three strings of three, and the
        // square at (-2, 2) lands in rows[2][2].
        std::vector<std::string> rows(maxRow - minRow + 1, std::string(maxCol - minCol + 1, '.'));
        for (const Pos& pos : piece->getGirds())
            rows[maxRow - pos.row][pos.col - minCol] = (pos.row == 0 && pos.col == 0) ? 'H' : '#';
        std::string shape;
        for (const std::string& row : rows)
            shape += (shape.empty() ? "" : " / ") + row;
        return shape;
    }
};

// One expected piece, found by using the kind as the index into kKinds. The colour is the tag each
// of its squares carries, and the shape is in the notation of shapeOf, with H for the head, so a
// right outline with a misplaced head still fails.
struct KindRow {
    int colour;
    const char* shape;
};

// Colour and shape of each kind, as the players see them.
const KindRow kKinds[Cell::kKindCount] = {
    {1, "H"}, {2, "H / #"}, {2, "H#"}, {3, "H. / ##"}, {3, "#H / #."}, {3, "H# / .#"}, {3, ".H / ##"},
    {4, "H / # / #"}, {4, "H##"}, {5, "H# / ##"}, {6, "H / # / # / #"}, {6, "H###"},
    {7, "H / # / # / # / #"}, {7, "H####"}, {8, "H## / ..# / ..#"}, {8, "..H / ..# / ###"},
    {8, "H.. / #.. / ###"}, {8, "##H / #.. / #.."}, {9, "H## / ### / ###"}, {9, "H## / ###"},
    {9, "H# / ## / ##"}, {9, "H.. / ###"}, {9, "H# / #. / #."}, {9, "H## / ..#"}, {9, ".H / .# / ##"},
    {9, "..H / ###"}, {9, "H# / .# / .#"}, {9, "H## / #.."}, {9, "H. / #. / ##"}, {9, ".H. / ###"},
    {4, "H. / ## / #."}, {9, "H## / .#."}, {4, ".H / ## / .#"}, {9, "H. / ## / .#"}, {9, ".H# / ##."},
    {9, ".H / ## / #."}, {9, "H#. / .##"},
};

TEST_F(BlockPiecesTest, EveryKindHasItsShapeColourAndACentredBox)
{
    // Collects the drawn shapes so that the size check after the loop can catch two kinds that
    // look the same.
    std::set<std::string> shapes;
    for (int kind = 0; kind < Cell::kKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Cell* piece = Cell::create(kind, false);
        ASSERT_NE(piece, nullptr);
        const std::string shape = shapeOf(piece);
        EXPECT_EQ(shape, kKinds[kind].shape);
        shapes.insert(shape);
        EXPECT_EQ(piece->getGirdCount(), static_cast<int>(piece->getGirds().size()));
        // The head must be the first entry in the list; getCoodsByHeadCood returns its board
        // squares in this same order.
        EXPECT_EQ(piece->getGirds().front().row, 0);
        EXPECT_EQ(piece->getGirds().front().col, 0);
        EXPECT_EQ(piece->getRotateNums(), 0);

        // The box is the shape's extent, and its centre lies on the piece's origin (half
        // squares written as 32).
        const int rows = static_cast<int>(std::count(shape.begin(), shape.end(), '/')) + 1;
        // Rows are counted by their separators and columns by the length of the first row. "H# /
        // ##" has one slash and its first space at index 2, so it is two rows by two columns.
        const int columns = static_cast<int>(shape.find(' ') == std::string::npos ? shape.size() : shape.find(' '));
        // The two getters count along a column and along a row: getColGirdsNum is the height in
        // squares and getRowGirdsNum the width.
        EXPECT_EQ(piece->getColGirdsNum(), rows);
        EXPECT_EQ(piece->getRowGirdsNum(), columns);
        EXPECT_FLOAT_EQ(piece->getGirdsHeight(), rows * 65.0f);
        // Finds the offset from the head to the leftmost column and to the top row, in units of 65
        // per square. Both start at 0 because the head itself is a candidate.
        float left = 0, top = 0;
        for (const Pos& pos : piece->getGirds()) {
            left = std::min(left, pos.col * 65.0f);
            top = std::max(top, pos.row * 65.0f);
        }
        const Vec2 head = piece->getHeadPosition();
        // In a centred box the leftmost squares are centred (columns - 1) half squares left of the
        // origin. Two columns give -32.5 where the piece may use -32, and the tolerance of 0.51
        // just admits that half unit.
        EXPECT_NEAR(head.x + left, -(columns - 1) * 32.5f, 0.51f);
        EXPECT_NEAR(head.y + top, (rows - 1) * 32.5f, 0.51f);

        for (const Pos& pos : piece->getGirds()) {
            ASSERT_NE(pos.gird, nullptr);
            EXPECT_EQ(pos.gird->getParent(), piece);
            EXPECT_EQ(pos.gird->getTag(), kKinds[kind].colour);
            // Squares are placed relative to the piece's own origin, so the head position has to
            // be added to each offset.
            EXPECT_EQ(pos.gird->getPosition(), head + Vec2(pos.col * 65.0f, pos.row * 65.0f));
            EXPECT_GT(pos.gird->getContentSize().width, 0) << "the square's frame is in the sheet";
        }
    }
    EXPECT_EQ(shapes.size(), static_cast<size_t>(Cell::kKindCount));
}

TEST_F(BlockPiecesTest, AKindOutsideTheTableIsOneSquareOfColourOneWithNoBox)
{
    // The table's indices run from 0 to 36, so these are the first kind past its end and the last
    // one before its start.
    for (int kind : {37, -1}) {
        Cell* piece = Cell::create(kind, false);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->getGirdCount(), 1);
        EXPECT_EQ(piece->getColGirdsNum(), 0);
        EXPECT_EQ(piece->getRowGirdsNum(), 0);
        EXPECT_FLOAT_EQ(piece->getGirdsHeight(), 0);
        EXPECT_EQ(piece->getGirds().front().gird->getTag(), 1);
    }
    // The given number is kept and can be read back, but it does not reach the square's tag, which
    // stays at kind 0's colour.
    Cell* coloured = Cell::create(0, 7);
    EXPECT_EQ(coloured->getFileNum(), 7);
    EXPECT_EQ(coloured->getGirds().front().gird->getTag(), 1) << "the table's colour draws, not the given one";
}

TEST_F(BlockPiecesTest, BoardSquaresFollowTheHeadInListOrderUnbounded)
{
    // The comparison goes index by index and includes the sprite, so a caller may pair each
    // returned board square with the piece's square at the same index.
    Cell* corner = Cell::create(14, false);
    const std::vector<Pos> squares = corner->getCoodsByHeadCood(Pos(9, 0));
    const std::vector<std::pair<int, int>> expected = {{9, 0}, {9, 1}, {9, 2}, {8, 2}, {7, 2}};
    ASSERT_EQ(squares.size(), expected.size());
    for (size_t i = 0; i < squares.size(); ++i) {
        EXPECT_EQ(squares[i].row, expected[i].first);
        EXPECT_EQ(squares[i].col, expected[i].second);
        EXPECT_EQ(squares[i].gird, corner->getGirds()[i].gird);
    }
    // A column of five hung from row 0 reaches down to row -4. Squares off the board are returned
    // as they are, so the bounds have to be checked by whoever uses the result.
    Cell* line = Cell::create(12, false);
    std::vector<int> rows;
    for (const Pos& pos : line->getCoodsByHeadCood(Pos(0, 0)))
        rows.push_back(pos.row);
    EXPECT_EQ(rows, (std::vector<int>{0, -1, -2, -3, -4}));

    // Turned offsets: (row, col) becomes (col, -row) at 90 degrees.
    const std::vector<Pos> turned = Cell::create(2, false)->getCoodsByHeadCood(Pos(5, 5), 90);
    // The second square of kind 2 has offset (0, 1), which turns into (1, 0), so from the head (5,
    // 5) it lands on (6, 5).
    EXPECT_EQ(turned[1].row, 6);
    EXPECT_EQ(turned[1].col, 5);
}

TEST_F(BlockPiecesTest, QuarterTurnsCycleWithinTheirFamilies)
{
    for (int kind = 0; kind < Cell::kKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        Cell* piece = Cell::create(kind, false);
        const int squares = piece->getGirdCount();
        piece->rotateGird(false);
        // Kept until the end of the cycle check, because the later turns change the piece's type
        // again.
        const int turned = piece->getType();
        EXPECT_EQ(piece->getGirdCount(), squares);
        EXPECT_EQ(piece->getpreType(), kind);
        // The anticlockwise turn undoes the clockwise one.
        piece->rotateGird(true);
        EXPECT_EQ(piece->getType(), kind);
        // A full cycle is two or four turns, and the blocks never change.
        int turns = 0;
        // The body runs before the test, so a kind that turns into itself ends with one turn. The
        // cap of five keeps a broken cycle from looping for ever, and a count of five then fails
        // the check for two or four.
        do {
            piece->rotateGird(false);
            ++turns;
        } while (piece->getType() != kind && turns < 5);
        // These are the single square, the two by two and the three by three, which look the same
        // after a quarter turn and so keep their kind.
        if (kind == 0 || kind == 9 || kind == 18) {
            EXPECT_EQ(turned, kind);
        } else {
            EXPECT_NE(turned, kind);
            EXPECT_TRUE(turns == 2 || turns == 4) << turns;
        }
        EXPECT_EQ(shapeOf(piece), kKinds[kind].shape);
        // The piece is left one turn away from its start so that resetCell has something to undo.
        // The child count then shows that no square was lost or left behind.
        piece->rotateGird(false);
        piece->resetCell();
        EXPECT_EQ(piece->getType(), kind);
        EXPECT_EQ(static_cast<int>(piece->getChildren().size()), squares);
    }
}

// ---- the praise ----

TEST_F(BlockPiecesTest, PraiseNeedsThreeLinesAndTopsOutAtSix)
{
    // Pairs a number of cleared lines with the mode expected for it. Counts above six keep the top
    // praise, which the nine checks.
    struct Case {
        int lines;
        int mode; // -1: no praise
    };
    for (const Case& c : {Case{0, -1}, Case{2, -1}, Case{3, REWARD_GOOD}, Case{4, REWARD_GREAT},
                          Case{5, REWARD_AMAZING}, Case{6, REWARD_UNBELIEVABLE}, Case{9, REWARD_UNBELIEVABLE}}) {
        Reward* reward = Reward::create(c.lines);
        if (c.mode < 0) {
            EXPECT_EQ(reward, nullptr) << c.lines;
            continue;
        }
        ASSERT_NE(reward, nullptr) << c.lines;
        EXPECT_EQ(reward->getMode(), c.mode);
    }
    // The cast selects the creation by mode instead of by lines: as a line count 4 gives
    // REWARD_GREAT, as a mode it is out of range and gives null.
    EXPECT_EQ(Reward::create(static_cast<REWARDMODE>(4)), nullptr);
}

TEST_F(BlockPiecesTest, TwoPraisesShareOneAnimationAndEachLeavesAfterItsShow)
{
    Reward* first = Reward::create(3);
    Reward* second = Reward::create(4);
    scene->addChild(first);
    scene->addChild(second);
    first->play();
    second->play();
    // Both praises have played by now, yet the cache holds one animation under this name, so the
    // second play reused what the first had stored.
    Animation* shared = AnimationCache::getInstance()->getAnimation(Reward::kAnimationName);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getFrames().size(), 8u);
    EXPECT_FLOAT_EQ(shared->getDelayPerUnit(), Reward::kBurstFrameDelay);
    EXPECT_EQ(first->getChildren().size(), 1u);
    EXPECT_EQ(AnimationCache::getInstance()->getAnimationCount(), 1u);
    // Sixty steps make one second, so the twelve below bring the total to 1.2 s.
    step(60); // 1.0 s: still fading
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_TRUE(first->getChildren().empty()) << "the burst ends before the word";
    // Both praises remove themselves from the scene in this time, so the check looks at the scene
    // and no longer touches either pointer.
    step(12);
    EXPECT_TRUE(scene->getChildren().empty());
}

} // namespace
