#include "arcade/CandleModeBlocksLayer.h"

#include <cmath>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {
const char* const kTag = "CandleModeBlocksLayer";
}

CandleModeBlocksLayer* CandleModeBlocksLayer::create(int width, int height)
{
    return createField<CandleModeBlocksLayer>(width, height, kTag);
}

CandleModeBlocksLayer::CandleModeBlocksLayer(int width, int height) : BaseBlocksLayer(width, height)
{
    setContentSize(Size(m_width, m_height));
}

void CandleModeBlocksLayer::onEnter()
{
    BaseBlocksLayer::onEnter();
    buildView([this] { addBlocks(); }, false);
}

void CandleModeBlocksLayer::addBlocks()
{
    // 1. A song that gives no tile at all would restart for ever; one restart in a row is enough.
    bool restarted = false;
    while (m_rows.size() < static_cast<size_t>(kMinRows)) {
        if (addNextBlock()) {
            restarted = false;
            continue;
        }
        if (restarted) {
            log::warn(kTag, "the challenge song gives no tile; the field stops filling");
            break;
        }
        SongManager::getInstance()->reset();
        restarted = true;
    }
    // 2. Lower rows draw over higher ones, and so take overlapping touches first.
    const int count = static_cast<int>(m_rows.size());
    for (int i = 0; i < count; ++i) {
        BlockRow* row = m_rows.at(static_cast<size_t>(i));
        row->setLocalZOrder(row->getIsPlayed() ? 0 : count - i);
    }
}

bool CandleModeBlocksLayer::addNextBlock()
{
    return addArcadeRows(false, [](BlockRow* row, BlockNode*, bool) { row->addBlocksListener(); });
}

void CandleModeBlocksLayer::onArcadeGameUpdate(float dt)
{
    if (m_IsGameOver)
        return;
    // The field speeds up a little every frame.
    GameData* data = GameData::getInstance();
    const float dy = dt * data->getArcadeTilesSpeed() * m_unitHeight;
    data->setArcadeTilesSpeed(data->getArcadeTilesSpeed() + kSpeedGrowthPerFrame);
    // Walk a copy: rows leave the list on the way.
    std::vector<BlockRow*> rows(m_rows.begin(), m_rows.end());
    bool changed = false;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        BlockRow* row = *it;
        const float y = row->getPositionY() - dy;
        if (row->getBlockType() == BLOCK_TYPE_ARCADE && !row->getIsPlayed() && y <= -m_unitHeight) {
            row->setPositionY(y);
            m_backDistance = std::fabs(y);
            // The scene removes the row or brings it back; the list lets go of it first.
            row->retain();
            m_rows.eraseObject(row);
            changed = true;
            if (m_tileDropCallback)
                m_tileDropCallback(row, row->getBlockColIndex());
            row->release();
            if (m_IsGameOver)
                break; // the last life went: the end animation holds the field now
        } else if (y > -row->getContentSize().height) {
            row->setPositionY(y);
        } else {
            dropRow(row);
            changed = true;
        }
    }
    if (m_IsGameOver)
        return;
    // The next row's place moves down with the field.
    m_nextRowPosition -= dy;
    // Rows that left are replaced.
    if (changed)
        addBlocks();
}

void CandleModeBlocksLayer::gameOverWithAni(BlockRow* row)
{
    m_IsGameOver = true;
    stopGame();
    // Every row slides back up, so the missed row is in view again,
    for (BlockRow* each : m_rows)
        each->runAction(MoveBy::create(kBackDuration, Vec2(0, m_backDistance)));
    // and the missed row blinks.
    if (row != nullptr) {
        row->runAction(Sequence::create(DelayTime::create(kMissBlinkDelay), Blink::create(kMissBlinkDuration, kMissBlinkTimes)));
        row->runAction(MoveBy::create(kBackDuration, Vec2(0, m_backDistance)));
    }
    // The next row's place slides back with them.
    m_nextRowPosition += m_backDistance;
    // The game-over step follows after a pause.
    scheduleOnce(schedule_selector(CandleModeBlocksLayer::onGameOver), kGameOverDelay);
}

void CandleModeBlocksLayer::onBlockError(BlockRow* row, int column)
{
    if (row == nullptr)
        return;
    SongManager::getInstance()->playEffect(kDropEffect);
    if (BlockNode* red = BlockNode::create(BLOCK_TYPE_RED)) {
        red->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        red->setColIndex(column);
        row->addBlock(red);
    }
}

void CandleModeBlocksLayer::onBlockTouchStarted(BlockNode* block)
{
    if (takeTouchedTile(block))
        return;
    m_CurPlayedBlockCount += 1;
    if (m_gameProgressCallback)
        m_gameProgressCallback(this);
}

bool CandleModeBlocksLayer::onBlockTouchCheck(BlockNode* block)
{
    if (block->getIsStartBlock())
        return !m_IsGameOver;
    if (block->getBlockType() == BLOCK_TYPE_ARCADE)
        return m_IsStarted && !m_IsGameOver && !block->getIsPlayed();
    return m_IsStarted && !m_IsGameOver;
}
