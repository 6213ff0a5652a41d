#include "arcade/ClassicBlocksLayer.h"

#include <cmath>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

using namespace engine;

namespace {
const char* const kTag = "ClassicBlocksLayer";
}

ClassicBlocksLayer* ClassicBlocksLayer::create(int width, int height)
{
    return createField<ClassicBlocksLayer>(width, height, kTag);
}

ClassicBlocksLayer::ClassicBlocksLayer(int width, int height) : BaseBlocksLayer(width, height)
{
    setContentSize(Size(m_width, m_height));
}

void ClassicBlocksLayer::onEnter()
{
    BaseBlocksLayer::onEnter();
    buildView([this] { addBlocks(); }, false);
}

void ClassicBlocksLayer::addBlocks()
{
    fillRows();
    // Rows listen once the row below is tapped; a row made after that tap would never listen
    // and fall as a miss, so a new row to play listens at once.
    enableRowToPlay();
}

void ClassicBlocksLayer::fillRows()
{
    // A song that gives no tile at all would restart for ever; one restart in a row is enough.
    bool restarted = false;
    while (m_rows.size() < static_cast<size_t>(kMinRows)) {
        if (m_gameMode == GM_JingDian && m_rowCounter > kRaceRows)
            return;
        if (addNextBlock()) {
            restarted = false;
            continue;
        }
        if (restarted) {
            log::warn(kTag, "the challenge song gives no tile; the field stops filling");
            return;
        }
        SongManager::getInstance()->reset();
        restarted = true;
    }
}

bool ClassicBlocksLayer::addNextBlock()
{
    return addArcadeRows(true, [this](BlockRow* row, BlockNode* block, bool halfRow) { onRowMade(row, block, halfRow); });
}

void ClassicBlocksLayer::onRowMade(BlockRow* row, BlockNode* block, bool halfRow)
{
    if (!halfRow && block != nullptr && m_gameMode == GM_Frozen && m_CurPlayedBlockCount > kFrozenAfterTiles &&
        Random::randomInt() % kFrozenChance == 1)
        block->addIceFrozen();
    if (m_isHiddenStarted) {
        const float speed = GameData::getInstance()->getArcadeTilesSpeed() * m_unitHeight;
        fadeRow(row, speed > 0 ? (m_nextRowPosition - 2 * m_unitHeight) / speed : 0);
    }
}

void ClassicBlocksLayer::fadeRow(BlockRow* row, float seconds)
{
    row->runAction(FadeOut::create(std::max(0.0f, seconds)));
}

void ClassicBlocksLayer::setIsHiddenStarted(bool /*started*/)
{
    if (m_gameMode != GM_Hidden)
        return;
    m_isHiddenStarted = true;
    const float speed = GameData::getInstance()->getArcadeTilesSpeed() * m_unitHeight;
    const float d = speed > 0 ? (m_nextRowPosition - m_unitHeight) / speed : 0;
    for (BlockRow* row : m_rows)
        if (!row->getIsPlayed())
            fadeRow(row, d);
}

void ClassicBlocksLayer::showAllRows()
{
    for (BlockRow* row : m_rows) {
        row->stopAllActions();
        row->setOpacity(kOpaque);
    }
}

void ClassicBlocksLayer::onArcadeGameUpdate(float dt)
{
    if (m_IsGameOver)
        return;
    // Modes that move on their own speed up; the others move only as far as played tiles asked.
    GameData* data = GameData::getInstance();
    float dy = 0;
    if (movesOnItsOwn()) {
        dy = dt * data->getArcadeTilesSpeed() * m_unitHeight;
        data->setArcadeTilesSpeed(data->getArcadeTilesSpeed() + kSpeedGrowthPerFrame);
    } else {
        if (m_pendingDistance <= 0)
            return;
        dy = dt * data->getArcadeTilesSpeed() * m_unitHeight;
        m_pendingDistance -= dy;
    }
    // Walk a copy: rows that left are taken out of the list on the way.
    std::vector<BlockRow*> rows(m_rows.begin(), m_rows.end());
    bool removed = false;
    float backDistance = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        BlockRow* row = *it;
        const float y = row->getPositionY() - dy;
        if (row->getBlockType() == BLOCK_TYPE_ARCADE && !row->getIsPlayed() && y <= -m_unitHeight) {
            row->runAction(Sequence::create(DelayTime::create(kMissBlinkDelay),
                                            Blink::create(kMissBlinkDuration, kMissBlinkTimes)));
            m_IsGameOver = true;
            SongManager::getInstance()->playErrorEffect();
            row->setPositionY(y);
            backDistance = std::fabs(y);
        } else if (y > -row->getContentSize().height) {
            row->setPositionY(y);
        } else {
            dropRow(row);
            removed = true;
        }
    }
    // The next row's place moves down with the field.
    m_nextRowPosition -= dy;
    // Rows that left are replaced.
    if (removed)
        addBlocks();
    // A missed row: the field stops and slides back to show it.
    if (!m_IsGameOver)
        return;
    stopGame();
    for (size_t i = m_rows.size(); i-- > 0;) {
        BlockRow* row = m_rows.at(i);
        if (m_gameMode == GM_Hidden) {
            row->stopAllActions();
            row->setOpacity(kOpaque);
            if (i == 0)
                row->runAction(Sequence::create(DelayTime::create(kMissBlinkDelay),
                                                Blink::create(kMissBlinkDuration, kMissBlinkTimes)));
        }
        row->runAction(MoveBy::create(kBackDuration, Vec2(0, backDistance)));
    }
    m_nextRowPosition += backDistance;
    scheduleOnce(schedule_selector(ClassicBlocksLayer::onGameOver), kGameOverDelay);
}

void ClassicBlocksLayer::onBlockError(BlockRow* row, int column)
{
    BaseBlocksLayer::onBlockError(row, column);
    if (row != nullptr && m_gameMode == GM_Hidden)
        showAllRows();
}

void ClassicBlocksLayer::onBlockTouchStarted(BlockNode* block)
{
    auto* row = dynamic_cast<BlockRow*>(block->getParent());
    // The start tile starts the run; after any other the count and progress go on.
    if (!takeTouchedTile(block)) {
        m_CurPlayedBlockCount += 1;
        if (m_gameProgressCallback)
            m_gameProgressCallback(this);
    }
    // A half pair shares one row, so it moves the field one row, once its second tile is played:
    // moved at the first, the row would go down with its partner still to play.
    if (!block->getIsHalfBlock() || (row != nullptr && row->getIsPlayed()))
        m_pendingDistance += block->getContentSize().height;
    // The next row to play takes touches on its tiles.
    if (BlockRow* next = getNextBlockForPlay())
        next->addBlocksListener();
}

bool ClassicBlocksLayer::onBlockTouchCheck(BlockNode* block)
{
    if (block->getIsStartBlock())
        return !m_IsGameOver;
    const BLOCK_TYPE type = block->getBlockType();
    if (type == BLOCK_TYPE_NOTE || type == BLOCK_TYPE_ARCADE)
        return m_IsStarted && !m_IsGameOver && block->getRowIndex() == m_CurPlayedBlockRowIndex + 1 &&
               !block->getIsPlayed();
    return m_IsStarted && !m_IsGameOver;
}
