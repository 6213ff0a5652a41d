/*
 * Groups the tiles of one band so that a field can move, query and enable them together. Tiles
 * become children and are also recorded by column; the listener, start and played checks walk
 * those records, not the children. The row's index and content size must be set before tiles are
 * added, because each tile copies them at that moment.
 */
#include "tiles/BlockRow.h"

#include "data/GameData.h"
#include "engine/base/Log.h"

using namespace engine;

BlockRow* BlockRow::create(BLOCK_TYPE type)
{
    return createAutoreleased<BlockRow>(type);
}

bool BlockRow::init(BLOCK_TYPE type)
{
    if (!Node::init())
        return false;
    m_BlockType = type;
    return true;
}

BlockRow::~BlockRow()
{
    // The tiles are children, released with the row; only the records are cleared here, since
    // a removal during destruction would hand the tiles to a release pool that may be gone.
    m_BlocksCount = 0;
    for (BlockNode*& block : m_blocks)
        block = nullptr;
}

void BlockRow::onEnter()
{
    Node::onEnter();
}

void BlockRow::onExit()
{
    Node::onExit();
}

void BlockRow::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    for (BlockNode* block : m_blocks)
        if (block != nullptr)
            block->setOpacity(opacity);
}

void BlockRow::addBlock(BlockNode* block)
{
    if (block == nullptr)
        return;
    // A tile takes the full row height and one column's width; with a 160-point unit, column 2
    // starts at x = 320.
    const Size size(GameData::getInstance()->getBlockUnitWidth(), getContentSize().height);
    block->setPositionX(block->getColIndex() * size.width);
    const Size own = block->getContentSize();
    // The ratios need the tile's former size, so they are worked out before setContentSize
    // replaces it; a zero side keeps scale 1.
    block->setScale(own.width > 0 ? size.width / own.width : 1.0f, own.height > 0 ? size.height / own.height : 1.0f);
    block->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    block->setContentSize(size);
    block->setRowIndex(m_BlockRowIndex);
    addChild(block, 0);
    // A red tile stays unrecorded, so it neither replaces the column's note tile nor affects
    // getIsPlayed.
    if (block->getBlockType() == BLOCK_TYPE_RED)
        return;
    const int column = block->getColIndex();
    if (column < 0 || column >= kColumns) {
        log::warn("BlockRow", "a tile in column %d is outside the row's %d columns; it is shown but not counted", column,
                  kColumns);
        return;
    }
    // One tile per column: a second one in the same column replaces the record, never the child.
    m_blocks[column] = block;
    m_BlocksCount += 1;
}

void BlockRow::addBlocksListener()
{
    for (BlockNode* block : m_blocks)
        if (block != nullptr && !block->getIsPlayed())
            block->addListener();
}

void BlockRow::enableStartMode()
{
    // Only the leftmost unplayed tile gets the start look, even when a pair is still open.
    for (BlockNode* block : m_blocks) {
        if (block != nullptr && !block->getIsPlayed()) {
            block->enableStartMode();
            return;
        }
    }
}

bool BlockRow::getIsPlayed() const
{
    // An empty row counts as played, so a search for the next playable row passes over it.
    for (BlockNode* block : m_blocks)
        if (block != nullptr && !block->getIsPlayed())
            return false;
    return true;
}

int BlockRow::getBlockColIndex() const
{
    for (int i = 0; i < kColumns; ++i)
        if (m_blocks[i] != nullptr)
            return i;
    return -1;
}

BlockNode* BlockRow::getBlock(int column) const
{
    return column >= 0 && column < kColumns ? m_blocks[column] : nullptr;
}
