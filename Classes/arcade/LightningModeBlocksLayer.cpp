#include "arcade/LightningModeBlocksLayer.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "model/SongNoteModel.h"

using namespace engine;

namespace {
const char* const kTag = "LightningModeBlocksLayer";
}

LightningModeBlocksLayer* LightningModeBlocksLayer::create(int width, int height)
{
    return createField<LightningModeBlocksLayer>(width, height, kTag);
}

LightningModeBlocksLayer::LightningModeBlocksLayer(int width, int height) : BaseBlocksLayer(width, height)
{
    setContentSize(Size(m_width, m_height));
}

void LightningModeBlocksLayer::onEnter()
{
    BaseBlocksLayer::onEnter();
    buildView([this] { addBlocks(); }, true);
}

void LightningModeBlocksLayer::addBlocks()
{
    // A song of rests only, or of no tile at all, would refill for ever: stop after one restart in
    // a row, or after a whole loop of rests that made no row.
    bool restarted = false;
    int emptyTiles = 0;
    while (m_rows.size() < static_cast<size_t>(kMinRows)) {
        const size_t before = m_rows.size();
        if (addNextBlock()) {
            restarted = false;
            emptyTiles = m_rows.size() == before ? emptyTiles + 1 : 0;
            if (emptyTiles > kRowListCapacity) {
                log::warn(kTag, "the challenge song gives rests only; the field stops filling");
                break;
            }
            continue;
        }
        if (restarted) {
            log::warn(kTag, "the challenge song gives no tile; the field stops filling");
            break;
        }
        SongManager::getInstance()->reset();
        restarted = true;
    }
    const int count = static_cast<int>(m_rows.size());
    for (int i = 0; i < count; ++i) {
        BlockRow* row = m_rows.at(static_cast<size_t>(i));
        row->setLocalZOrder(row->getIsPlayed() ? 0 : count - i);
    }
}

bool LightningModeBlocksLayer::addNextBlock()
{
    SongManager* songs = SongManager::getInstance();
    // The song's next tile, with its second notes and a short partner.
    std::vector<SongNoteModel*> seconds;
    SongNoteModel partner;
    SongNoteModel* main = songs->nextTile(seconds, partner);
    if (main == nullptr || main->getLength() <= 0)
        return false;
    const std::string name = main->getNoteName(0);
    const int column = getNextBlockIndex(name, true);
    // A row is at least one unit high, so a zero length never makes a row of no height.
    const float tileLength = main->getTileLength();
    const bool isHalf = tileLength < 1;
    const float rowHeight = m_unitHeight * std::max(1.0f, std::ceil(tileLength));
    // A rest makes no row, only a gap.
    bool rest = main->getIsEmpty();
    for (SongNoteModel* second : seconds)
        rest = rest && (second == nullptr || second->getIsEmpty());
    if (rest) {
        m_nextRowPosition += rowHeight;
        if (songs->getIsSongFinished())
            songs->reset();
        return true;
    }
    // The row, as high as the note is long, and its tile.
    BlockRow* row = BlockRow::create(BLOCK_TYPE_NOTE);
    if (row == nullptr)
        return false;
    row->setBlockRowIndex(m_rowCounter);
    row->setPosition(Vec2(0, m_nextRowPosition));
    row->setContentSize(Size(m_unitWidth, rowHeight));
    addChild(row);
    BlockNode* block = BlockNode::create(main, seconds, BLOCK_TYPE_NOTE);
    if (block != nullptr)
        block->setIsLastBlock(songs->getIsSongFinished());
    // Two short notes share the row, two columns apart.
    if (block != nullptr && isHalf && partner.getNoteBeats() > 0 && partner.getTileLength() > 0 &&
        partner.getTileLength() < 1) {
        SongNoteModel* copy = SongNoteModel::create(partner);
        copy->autorelease();
        if (BlockNode* twin = BlockNode::create(copy, {}, BLOCK_TYPE_NOTE)) {
            twin->setAssociateBlock(block);
            twin->setIsHalfBlock(true);
            twin->setColIndex((column + 2) % kColumns);
            wireTile(twin);
            markColumn(twin->getColIndex());
            row->addBlock(twin);
        }
    }
    // The note's own tile, in its column.
    if (block != nullptr) {
        block->setColIndex(column);
        wireTile(block);
        if (isHalf)
            block->setIsHalfBlock(true);
        row->addBlock(block);
    }
    markColumn(column);
    // The lightning field loops the song.
    if (songs->getIsSongFinished())
        songs->reset();
    m_rows.pushBack(row);
    m_rowCounter += 1;
    m_nextRowPosition += rowHeight;
    return true;
}

void LightningModeBlocksLayer::onArcadeGameUpdate(float dt)
{
    if (m_IsGameOver)
        return;
    // The field speeds up a little every frame.
    GameData* data = GameData::getInstance();
    const float dy = dt * data->getArcadeTilesSpeed() * m_unitHeight;
    data->setArcadeTilesSpeed(data->getArcadeTilesSpeed() + kSpeedGrowthPerFrame);
    data->setBlockMoveSpeed(data->getArcadeTilesSpeed() * m_unitHeight);
    // Walk a copy: rows leave the list on the way.
    std::vector<BlockRow*> rows(m_rows.begin(), m_rows.end());
    BlockRow* missed = nullptr;
    bool removed = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        BlockRow* row = *it;
        const float y = row->getPositionY() - dy;
        if (row->getBlockType() == BLOCK_TYPE_NOTE && !row->getIsPlayed() && y <= -m_unitHeight) {
            row->setPositionY(y);
            m_backDistance = std::fabs(y);
            m_IsGameOver = true;
            missed = row;
        } else if (y > -row->getContentSize().height) {
            row->setPositionY(y);
        } else {
            // Gone below the field: played rows, and the start row once it has passed.
            dropRow(row);
            removed = true;
        }
    }
    // A missed row ends the run.
    if (missed != nullptr) {
        SongManager::getInstance()->playErrorEffect();
        gameOverWithAni(missed);
    }
    // The next row's place moves down with the field; rows that left are replaced.
    m_nextRowPosition -= dy;
    if (removed)
        addBlocks();
}

void LightningModeBlocksLayer::gameOverWithAni(BlockRow* row)
{
    m_IsGameOver = true;
    stopGame();
    // Every row slides back up, so the missed row is in view again,
    for (BlockRow* each : m_rows)
        each->runAction(MoveBy::create(kBackDuration, Vec2(0, m_backDistance)));
    // and the missed row blinks.
    if (row != nullptr)
        row->runAction(Sequence::create(DelayTime::create(kMissBlinkDelay), Blink::create(kMissBlinkDuration, kMissBlinkTimes)));
    // The next row's place slides back with them.
    m_nextRowPosition += m_backDistance;
    // The game-over step follows after a pause.
    scheduleOnce(schedule_selector(LightningModeBlocksLayer::onGameOver), kGameOverDelay);
}

void LightningModeBlocksLayer::addScore(int score)
{
    m_totalScore += score;
    if (m_scoredCallback)
        m_scoredCallback(this, m_totalScore);
}

void LightningModeBlocksLayer::onBlockTouchStarted(BlockNode* block)
{
    // The start tile starts the run.
    if (block->getIsStartBlock()) {
        if (m_gameStartCallback)
            m_gameStartCallback(this);
        startGame();
        m_CurPlayedBlockRowIndex = block->getRowIndex();
        return;
    }
    // A played row becomes the current one.
    auto* row = dynamic_cast<BlockRow*>(block->getParent());
    if (row != nullptr && row->getIsPlayed())
        m_CurPlayedBlockRowIndex = block->getRowIndex();
    if (BlockRow* next = getNextBlockForPlay())
        next->addBlocksListener();
    if (block->getBlockType() != BLOCK_TYPE_NOTE)
        return;
    if (!block->getIsHalfBlock())
        m_CurPlayedBlockRowIndex = block->getRowIndex();
    m_CurPlayedBlockCount += 1;
    if (!block->getIsLongTile())
        addScore(block->getScore());
}

void LightningModeBlocksLayer::onBlockTouchEnded(BlockNode* block)
{
    if (block->getIsLongTile())
        addScore(block->getScore());
}

bool LightningModeBlocksLayer::onBlockTouchCheck(BlockNode* block)
{
    if (block->getIsStartBlock())
        return !m_IsGameOver;
    if (block->getBlockType() == BLOCK_TYPE_NOTE)
        return m_IsStarted && !m_IsGameOver && !block->getIsPlayed();
    return m_IsStarted && !m_IsGameOver;
}
