/*
 * Checks how a single row lays out and records its tiles, with no field, scrolling or taps
 * involved. A helper builds note tiles for given columns; the row positions and stretches them,
 * and those it records decide its count, its column and whether it is played.
 */
#include "model/SongNoteModel.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace {

using BlockRowTest = tilestest::TilesFixture;

BlockNode* tileIn(int column, float tileLength = 1)
{
    SongNoteModel* note = SongNoteModel::create("c1[K]");
    note->setTileLength(tileLength);
    note->autorelease();
    BlockNode* block = BlockNode::create(note, {}, BLOCK_TYPE_NOTE);
    block->setColIndex(column);
    return block;
}

TEST_F(BlockRowTest, AddedTilesFillTheirColumnOverTheRowsHeight)
{
    // Index and size are set before any tile is added, since the tiles are expected to have taken
    // both from the row right after addBlock.
    BlockRow* row = BlockRow::create(BLOCK_TYPE_NOTE);
    row->setBlockRowIndex(5);
    row->setContentSize(engine::Size(kUnitW, 2 * kUnitH));
    BlockNode* a = tileIn(1);
    BlockNode* b = tileIn(3);
    row->addBlock(a);
    row->addBlock(b);
    EXPECT_FLOAT_EQ(row->getBlocksCount(), 2);
    EXPECT_EQ(row->getBlockColIndex(), 1);
    EXPECT_EQ(a->getRowIndex(), 5);
    // kUnitW is 720 / 4 = 180, so column 3 starts at 540.
    EXPECT_FLOAT_EQ(b->getPositionX(), 3 * kUnitW);
    // A one-row tile in a two-row row is stretched to the row's height.
    EXPECT_FLOAT_EQ(a->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(a->getContentSize().height, 2 * kUnitH);

    BlockNode* red = BlockNode::create(BLOCK_TYPE_RED);
    red->setColIndex(0);
    row->addBlock(red);
    EXPECT_EQ(red->getParent(), row); // shown
    EXPECT_FLOAT_EQ(row->getBlocksCount(), 2); // but not recorded
    EXPECT_EQ(row->getBlockColIndex(), 1);
    // With no tile recorded the column is -1, so it must be checked before it is used as an index.
    EXPECT_EQ(BlockRow::create(BLOCK_TYPE_NOTE)->getBlockColIndex(), -1);
}

TEST_F(BlockRowTest, ARowIsPlayedWhenEveryRecordedTileIs)
{
    BlockRow* row = BlockRow::create(BLOCK_TYPE_NOTE);
    row->setContentSize(engine::Size(kUnitW, kUnitH));
    EXPECT_TRUE(row->getIsPlayed()); // an empty row counts as played
    BlockNode* a = tileIn(0);
    BlockNode* b = tileIn(2);
    row->addBlock(a);
    row->addBlock(b);
    EXPECT_FALSE(row->getIsPlayed());
    a->setIsPlayed(true);
    EXPECT_FALSE(row->getIsPlayed());
    row->enableStartMode(); // the first unplayed tile gets the label
    EXPECT_FALSE(a->getIsStartBlock());
    EXPECT_TRUE(b->getIsStartBlock());
    b->setIsPlayed(true);
    EXPECT_TRUE(row->getIsPlayed());

    row->addBlocksListener(); // played tiles never listen again
    EXPECT_FALSE(a->hasListener());
    // A row's opacity reaches its tiles unchanged, played ones included.
    row->setOpacity(40);
    EXPECT_EQ(a->getOpacity(), 40);
}

} // namespace
