#include "arcade/LightningModeBlocksLayer.h"

#include <cmath>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {
const char* const kTag = "LightningModeBlocksLayer";
}

LightningModeBlocksLayer* LightningModeBlocksLayer::create(int width, int height)
{
    return createField<LightningModeBlocksLayer>(width, height, kTag);
}

LightningModeBlocksLayer::LightningModeBlocksLayer(int width, int height)
    : BaseBlocksLayer(width, height),
      m_rowBuilder({this, &m_rows, &m_rowCounter, &m_nextRowPosition, &m_unitWidth, &m_unitHeight, kColumns},
                   {[this](const std::string& note) { return getNextBlockIndex(note, true); },
                    [this](int column) { markColumn(column); }, [this](BlockNode* block) { wireTile(block); }, nullptr})
{
    m_rowBuilder.setLoops(true);
    setContentSize(Size(m_width, m_height));
}

void LightningModeBlocksLayer::onEnter()
{
    BaseBlocksLayer::onEnter();
    buildView([this] { addBlocks(); }, true);
}

void LightningModeBlocksLayer::addBlocks()
{
    m_rowBuilder.fillRows(static_cast<size_t>(kMinRows));
    const int count = static_cast<int>(m_rows.size());
    for (int i = 0; i < count; ++i) {
        BlockRow* row = m_rows.at(static_cast<size_t>(i));
        row->setLocalZOrder(row->getIsPlayed() ? 0 : count - i);
    }
    // Rows listen once a tile below is tapped; a row made after that tap would never listen
    // and fall as a miss, so a new row to play listens at once.
    enableRowToPlay();
}

bool LightningModeBlocksLayer::addNextBlock()
{
    return m_rowBuilder.addSongTile() != SongRowBuilder::Step::Dry;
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
    if (!m_IsGameOver && m_rows.empty())
        finishRun();
}

void LightningModeBlocksLayer::finishRun()
{
    m_IsGameOver = true;
    stopGame();
    scheduleOnce(schedule_selector(LightningModeBlocksLayer::onGameOver), kGameOverDelay);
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
    // The start tile starts the run; a played row becomes the current one.
    if (takeTouchedTile(block))
        return;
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
