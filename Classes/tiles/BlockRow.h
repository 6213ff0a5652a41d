#pragma once

#include "engine/scene/Node.h"
#include "model/ModelProperty.h"
#include "tiles/BlockNode.h"

// One horizontal band of a field: up to four tiles, one per column, placed by its bottom-left
// corner. Fields scroll rows, not tiles.
class BlockRow : public engine::Node {
public:
    static constexpr int kColumns = 4;

    static BlockRow* create(BLOCK_TYPE type);
    ~BlockRow() override;

    void onEnter() override;
    void onExit() override;
    void setOpacity(uint8_t opacity) override;

    MODEL_PROPERTY(bool, m_IsRelease, IsRelease, false)
    MODEL_PROPERTY(float, m_BlocksCount, BlocksCount, 0)
    MODEL_PROPERTY(BLOCK_TYPE, m_BlockType, BlockType, BLOCK_TYPE_NOTE)
    MODEL_PROPERTY(int, m_BlockRowIndex, BlockRowIndex, 0)

public:
    using engine::Node::init;
    bool init(BLOCK_TYPE type);
    void addBlock(BlockNode* block);
    void addBlocksListener();
    void enableStartMode();
    bool getIsPlayed() const;
    int getBlockColIndex() const;
    // The recorded tile of a column, or null.
    BlockNode* getBlock(int column) const;

private:
    BlockNode* m_blocks[kColumns] = {}; // recorded tiles by column; children, so not retained here
};
