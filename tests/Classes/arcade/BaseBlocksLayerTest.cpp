/*
 * Checks the block field that the arcade modes build on: how rows stack, how a column is picked
 * for a note, which taps count and how a wrong tap ends a run. Each test makes a relay field with
 * addClassic and drives it with taps and frames stepped by hand. The start tile has to be tapped
 * first, since taps on the tile rows do nothing before that. Outcomes are read from the field
 * itself and from the fixture's records starts, missing and overs.
 */
#include <algorithm>
#include <set>

#include "tests/Classes/arcade/ArcadeFixture.h"

namespace {

using engine::Vec2;
class BaseBlocksLayerTest : public arcadetest::ArcadeFixture {};

// Gives the first red tile among the row's children, or nullptr if there is none, so one helper
// shows both that a failure put a tile there and that it went again.
BlockNode* redTileOf(const BlockRow* row)
{
    for (engine::Node* child : row->getChildren())
        if (auto* block = dynamic_cast<BlockNode*>(child); block != nullptr && block->getBlockType() == BLOCK_TYPE_RED)
            return block;
    return nullptr;
}

TEST_F(BaseBlocksLayerTest, TheStartRowStandsOneRowUpAndRowsStackAboveIt)
{
    ClassicBlocksLayer* field = addClassic(GM_Relay);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockUnitWidth(), 180);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockUnitHeight(), 320);
    const auto& rows = field->getRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.at(0)->getBlockType(), BLOCK_TYPE_START);
    EXPECT_EQ(rows.at(0)->getLocalZOrder(), BaseBlocksLayer::kStartRowZOrder);
    EXPECT_FLOAT_EQ(rows.at(0)->getPositionY(), 320);
    for (size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i)->getBlockType(), BLOCK_TYPE_ARCADE);
        EXPECT_EQ(rows.at(i)->getBlockRowIndex(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(rows.at(i)->getPositionY(), 320.0f * (i + 1));
        EXPECT_FLOAT_EQ(rows.at(i)->getContentSize().height, 320);
        // Consecutive tiles never share a column nor stand opposite each other.
        if (i > 1) {
            const int a = tilesOf(rows.at(i - 1)).at(0)->getColIndex();
            const int b = tilesOf(rows.at(i)).at(0)->getColIndex();
            // Columns wrap around: with a = 0 the next tile may stand in 1 or 3, but not in 0
            // (same column) or 2 (opposite).
            EXPECT_TRUE(b == (a + 1) % 4 || b == (a + 3) % 4) << i;
        }
    }
    EXPECT_EQ(field->getRowCounter(), 6);
    EXPECT_FLOAT_EQ(field->getNextRowPosition(), 7 * 320);
}

TEST_F(BaseBlocksLayerTest, ColumnPicksFollowTheNoteAndTheMarksAndAlwaysClearThem)
{
    ClassicBlocksLayer* field = addClassic(GM_Relay);
    // The first candidate is the column after the note's index, so an index of 3 wraps to column
    // 0.
    const int noted = (SongManager::getInstance()->getNoteIndex("g1") + 1) % 4;
    struct Case {
        std::vector<int> marks;
        bool avoidOpposite;
        std::vector<int> allowed; // empty: the first candidate
    };
    const Case cases[] = {
        {{}, false, {}},
        {{}, true, {}},
        {{noted}, false, {(noted + 1) % 4}},
        {{noted}, true, {(noted + 1) % 4, (noted + 3) % 4}},
        {{0, 2}, true, {1, 3}},
        {{1, 3}, true, {0, 2}},
        {{0, 1, 2, 3}, false, {}},
        {{0, 1, 2, 3}, true, {}},
    };
    for (const Case& c : cases) {
        for (int column : c.marks)
            field->markColumn(column);
        const int picked = field->getNextBlockIndex("g1", c.avoidOpposite);
        if (c.allowed.empty())
            EXPECT_EQ(picked, noted);
        else
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), picked), c.allowed.end()) << picked;
        for (int column = 0; column < 4; ++column)
            EXPECT_FALSE(field->isColumnMarked(column));
    }
    // The same note after the same marks gives the same column; an empty name any of the four.
    field->markColumn(noted);
    // The pick clears the marks, so the column has to be marked again before the second call for
    // both to start from the same state.
    const int again = field->getNextBlockIndex("g1", true);
    field->markColumn(noted);
    EXPECT_EQ(field->getNextBlockIndex("g1", true), again);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(field->getNextBlockIndex("", false));
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(BaseBlocksLayerTest, OnlyTheStartTileAnswersBeforeTheRunStarts)
{
    ClassicBlocksLayer* field = addClassic(GM_Relay);
    BlockRow* first = field->getRows().at(1);
    tap(centreOf(tilesOf(first).at(0)));
    tap(emptyColumnOf(first));
    step(5);
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_EQ(field->getCurPlayedBlockCount(), 0);
    EXPECT_TRUE(missing.empty());
    tap(centreOf(startOf(field)));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(field->getIsStarted());
}

TEST_F(BaseBlocksLayerTest, AnEmptyColumnTapInTheBandFailsWithARedTileAndEndsOneSecondLater)
{
    ClassicBlocksLayer* field = addClassic(GM_Relay);
    tap(centreOf(startOf(field)));
    step(10); // moved by the start tile's row
    BlockRow* due = field->getNextBlockForPlay();
    BlockRow* above = field->getRows().at(field->getRows().size() - 1);
    // If both were the same row, the tap meant to do nothing would be the failing one.
    ASSERT_NE(due, above);
    tap(emptyColumnOf(above));   // a row above the one to play: nothing
    tap(emptyColumnOf(due, -1)); // just under its band: nothing
    EXPECT_FALSE(field->getIsGameOver());
    // Rows stand 320 apart and are 320 high, so this point is also the lower edge of the row
    // above; the tap still belongs to the row to play.
    tap(emptyColumnOf(due, due->getContentSize().height)); // the upper edge counts
    EXPECT_TRUE(field->getIsGameOver());
    ASSERT_EQ(missing.size(), 1u);
    BlockNode* red = redTileOf(due);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getColIndex(), missing[0]);
    // After the failure nothing takes a touch.
    tap(centreOf(tilesOf(due).at(0)));
    EXPECT_EQ(field->getCurPlayedBlockCount(), 0);
    // At 60 frames a second, 59 frames stay just short of the one-second wait and 61 are just past
    // it.
    step(59);
    EXPECT_EQ(overs, 0);
    step(2);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(redTileOf(due), nullptr); // blinked and went
}

} // namespace
