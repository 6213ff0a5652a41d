#include "arcade/BaseBlocksLayer.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/math/Rect.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "model/SongNoteModel.h"

using namespace engine;

namespace {
const char* const kTag = "BaseBlocksLayer";
}

BaseBlocksLayer::BaseBlocksLayer(int width, int height)
    : m_width(static_cast<float>(width)), m_height(static_cast<float>(height))
{
}

BaseBlocksLayer::~BaseBlocksLayer()
{
    if (m_errorListener != nullptr) {
        getEventDispatcher()->removeEventListener(m_errorListener);
        m_errorListener->release();
    }
}

bool BaseBlocksLayer::init(int width, int height)
{
    const bool ok = Layer::init();
    m_IsGameOver = false;
    m_IsStarted = false;
    m_rows.reserve(kRowListCapacity);
    m_unitWidth = static_cast<float>(width) / kColumns;
    m_unitHeight = static_cast<float>(height) / kRows;
    GameData::getInstance()->setBlockUnitWidth(m_unitWidth);
    GameData::getInstance()->setBlockUnitHeight(m_unitHeight);
    m_gameStartCallback = nullptr;
    m_gameProgressCallback = nullptr;
    m_gameOverCallback = nullptr;
    m_gameMissingCallback = nullptr;
    m_nextRowPosition = m_unitHeight;
    m_CurPlayedBlockRowIndex = 0;
    m_CurPlayedBlockCount = 0;
    m_rowCounter = 0;
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    if (!ok)
        log::error(kTag, "the layer of a %d x %d tile field could not be initialised", width, height);
    return ok;
}

void BaseBlocksLayer::buildView(const std::function<void()>& fill, bool enablePlayRow)
{
    if (m_viewBuilt)
        return;
    m_viewBuilt = true;
    // The tiles draw from the game sheet, which the home scene loads without waiting; a run
    // started before that load finished would show empty tiles, so it is read here if need be.
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    if (!frames->isSpriteFramesWithFileLoaded(kTileSheet))
        frames->addSpriteFramesWithFile(kTileSheet);
    setContentSize(Size(m_width, m_height));
    addFirstBlock();
    // The mode's own rows, above the start row.
    fill();
    // The lines between the columns, the field's whole height.
    for (int i = 1; i < kColumns; ++i) {
        Sprite* separator = Sprite::create(kSeparatorImage);
        if (separator == nullptr)
            continue;
        separator->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        separator->setColor(Color3B::WHITE);
        separator->setPosition(Vec2(i * m_unitWidth, 0));
        const float h = separator->getContentSize().height;
        separator->setScaleY(h > 0 ? m_height / h : 1.0f);
        addChild(separator, kSeparatorZOrder);
    }
    // The next row to play takes touches on its tiles.
    if (enablePlayRow) {
        if (BlockRow* row = getNextBlockForPlay())
            row->addBlocksListener();
    }
    // A touch that misses every tile ends the run.
    initErrorListener();
}

void BaseBlocksLayer::wireTile(BlockNode* block)
{
    block->setTouchStartCallback([this](BlockNode* b) { onBlockTouchStarted(b); });
    block->setTouchCheckCallback([this](BlockNode* b) { return onBlockTouchCheck(b); });
    block->setTouchEndCallback([this](BlockNode* b) { onBlockTouchEnded(b); });
}

void BaseBlocksLayer::initErrorListener()
{
    if (m_errorListener != nullptr)
        return;
    m_errorListener = EventListenerTouchOneByOne::create();
    m_errorListener->retain();
    m_errorListener->setSwallowTouches(true);
    m_errorListener->onTouchBegan = [this](Touch* touch, Event* event) { return onErrorTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_errorListener, this);
}

void BaseBlocksLayer::addFirstBlock()
{
    // The start row, one unit high,
    BlockRow* row = BlockRow::create(BLOCK_TYPE_START);
    if (row == nullptr)
        return;
    row->setBlockRowIndex(m_rowCounter);
    row->setContentSize(Size(m_width, m_unitHeight));
    row->setPosition(Vec2(0, m_nextRowPosition));
    addChild(row, kStartRowZOrder);
    // and its start tile in a random column.
    BlockNode* start = BlockNode::create(BLOCK_TYPE_START);
    if (start != nullptr) {
        start->setColIndex(static_cast<int>((Random::randomInt() + 1) % kColumns));
        start->setTouchStartCallback([this](BlockNode* b) { onBlockTouchStarted(b); });
        start->setTouchCheckCallback([this](BlockNode* b) { return onBlockTouchCheck(b); });
        row->addBlock(start);
    }
    m_rows.pushBack(row);
    // The next row goes above it and avoids its column.
    m_nextRowPosition += m_unitHeight;
    if (start != nullptr)
        markColumn(start->getColIndex());
    m_rowCounter += 1;
}

int BaseBlocksLayer::getNextBlockIndex(const std::string& note, bool avoidOpposite)
{
    return m_lastRowColumns.next(note, avoidOpposite);
}

bool BaseBlocksLayer::isColumnMarked(int column) const
{
    return m_lastRowColumns.isMarked(column);
}

void BaseBlocksLayer::markColumn(int column)
{
    m_lastRowColumns.mark(column);
}

BlockRow* BaseBlocksLayer::getNextBlockForPlay() const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        BlockRow* row = m_rows.at(i);
        const BLOCK_TYPE type = row->getBlockType();
        if ((type == BLOCK_TYPE_NOTE || type == BLOCK_TYPE_ARCADE) && !row->getIsPlayed())
            return row;
    }
    return nullptr;
}

bool BaseBlocksLayer::onErrorTouchBegan(Touch* touch, Event* /*event*/)
{
    // The listener never claims a touch: tiles drawn over the field take theirs first.
    if (m_IsGameOver)
        return false;
    // Inside the field only,
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    const Size size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local))
        return false;
    // once the run has started,
    if (!m_IsStarted)
        return false;
    BlockRow* row = getNextBlockForPlay();
    if (row == nullptr)
        return false;
    // and within the height of the next row to play.
    const float bottom = row->getPositionY();
    if (local.y < bottom || local.y > bottom + row->getContentSize().height)
        return false;
    // A touch on the right edge would divide to 4; it belongs to the last column.
    const float unit = GameData::getInstance()->getBlockUnitWidth();
    int column = unit > 0 ? static_cast<int>(local.x / unit) : 0;
    column = std::min(kColumns - 1, std::max(0, column));
    if (m_gameMissingCallback)
        m_gameMissingCallback(row, column);
    onBlockError(row, column);
    return false;
}

void BaseBlocksLayer::onBlockError(BlockRow* row, int column)
{
    if (row == nullptr)
        return;
    m_IsGameOver = true;
    stopGame();
    SongManager::getInstance()->playErrorEffect();
    // A red tile blinks where the finger missed, then goes.
    if (BlockNode* red = BlockNode::create(BLOCK_TYPE_RED)) {
        red->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        red->setColIndex(column);
        row->addBlock(red);
        red->runAction(Sequence::create(Blink::create(kErrorBlinkDuration, kErrorBlinkTimes), RemoveSelf::create()));
    }
    // The game-over step follows after a pause.
    scheduleOnce(schedule_selector(BaseBlocksLayer::onGameOver), kGameOverDelay);
}

void BaseBlocksLayer::onGameOver(float /*dt*/)
{
    m_IsStarted = false;
    m_IsGameOver = true;
    if (m_gameOverCallback)
        m_gameOverCallback(this);
}

void BaseBlocksLayer::dropRow(BlockRow* row)
{
    row->retain();
    m_rows.eraseObject(row);
    row->stopAllActions();
    row->removeFromParent();
    row->release();
}

void BaseBlocksLayer::enableRowToPlay()
{
    if (!m_IsStarted || m_IsGameOver)
        return;
    if (BlockRow* row = getNextBlockForPlay())
        row->addBlocksListener();
}

bool BaseBlocksLayer::addArcadeRows(bool raceLimit, const RowMadeHook& onRowMade)
{
    SongManager* songs = SongManager::getInstance();
    // The song's next tile, with its second notes and a short partner.
    std::vector<SongNoteModel*> seconds;
    SongNoteModel partner;
    SongNoteModel* main = songs->nextTile(seconds, partner);
    if (main == nullptr || main->getLength() <= 0)
        return false;
    const std::string name = main->getNoteName(0);
    int column = getNextBlockIndex(name, true);
    const float tileLength = main->getTileLength();
    const int tileCount = static_cast<int>(std::ceil(tileLength));
    // Short on the length itself, as the song and lightning fields judge it: by the rounded count
    // a short note is one whole row, and the partner the song has already folded into it is lost.
    const bool isHalf = tileLength < 1;
    auto makeRow = [this]() {
        BlockRow* row = BlockRow::create(BLOCK_TYPE_ARCADE);
        if (row == nullptr)
            return row;
        row->setBlockRowIndex(m_rowCounter);
        row->setContentSize(Size(m_unitWidth, m_unitHeight));
        row->setPosition(Vec2(0, m_nextRowPosition));
        addChild(row);
        return row;
    };
    // Two short notes share one row, two columns apart; past the race's last row the partner is left out.
    if (isHalf && partner.getNoteBeats() > 0 && partner.getTileLength() > 0 && partner.getTileLength() < 1) {
        BlockRow* row = makeRow();
        BlockNode* first = row != nullptr ? BlockNode::create(main, seconds, BLOCK_TYPE_ARCADE) : nullptr;
        if (first == nullptr)
            return false;
        first->setIsLastBlock(songs->getIsSongFinished());
        first->setColIndex(column);
        wireTile(first);
        first->setIsHalfBlock(true);
        row->addBlock(first);
        if (!raceLimit || m_rowCounter <= kLastRaceRow) {
            SongNoteModel* copy = SongNoteModel::create(partner);
            copy->autorelease();
            if (BlockNode* twin = BlockNode::create(copy, {}, BLOCK_TYPE_NOTE)) {
                twin->setAssociateBlock(first);
                twin->setIsHalfBlock(true);
                twin->setColIndex((column + 2) % kColumns);
                wireTile(twin);
                markColumn(twin->getColIndex());
                row->addBlock(twin);
            }
        }
        m_rows.pushBack(row);
        m_rowCounter += 1;
        if (onRowMade)
            onRowMade(row, first, true);
        m_nextRowPosition += m_unitHeight;
    } else {
        // A longer note takes one row per whole unit, each with its share of the second notes.
        const int share = tileCount > 0 ? main->getNoteBeats() / tileCount : 0;
        int beatsGiven = 0;
        size_t secondIndex = 0;
        for (int k = 0; k < tileCount; ++k) {
            BlockRow* row = makeRow();
            if (row == nullptr)
                return false;
            if (k > 0)
                column = getNextBlockIndex(name, true);
            SongNoteModel* kept = nullptr;
            while (beatsGiven < share * (k + 1) && secondIndex < seconds.size()) {
                SongNoteModel* second = seconds[secondIndex];
                if (kept == nullptr)
                    kept = second;
                beatsGiven += second != nullptr ? second->getNoteBeats() : 0;
                secondIndex += 1;
            }
            m_rows.pushBack(row);
            std::vector<SongNoteModel*> keptNotes;
            if (kept != nullptr)
                keptNotes.push_back(kept);
            BlockNode* block = BlockNode::create(k == 0 ? main : nullptr, keptNotes, BLOCK_TYPE_ARCADE);
            if (block != nullptr) {
                block->setIsLastBlock(songs->getIsSongFinished() && k == tileCount - 1);
                block->setColIndex(column);
                wireTile(block);
                row->addBlock(block);
            }
            markColumn(column);
            m_rowCounter += 1;
            if (onRowMade)
                onRowMade(row, block, false);
            m_nextRowPosition += m_unitHeight;
            if (raceLimit && m_rowCounter > kLastRaceRow)
                break;
        }
    }
    // The arcade fields loop the song.
    if (songs->getIsSongFinished())
        songs->reset();
    markColumn(column);
    return true;
}

bool BaseBlocksLayer::takeTouchedTile(BlockNode* block)
{
    if (block->getIsStartBlock()) {
        if (m_gameStartCallback)
            m_gameStartCallback(this);
        startGame();
        m_CurPlayedBlockRowIndex = block->getRowIndex();
        return true;
    }
    auto* row = dynamic_cast<BlockRow*>(block->getParent());
    if (row != nullptr && row->getIsPlayed())
        m_CurPlayedBlockRowIndex = block->getRowIndex();
    return false;
}

void BaseBlocksLayer::startGame()
{
    if (m_IsStarted)
        return;
    m_IsStarted = true;
    schedule(schedule_selector(BaseBlocksLayer::onArcadeGameUpdate));
}

void BaseBlocksLayer::stopGame()
{
    if (!m_IsStarted)
        return;
    unschedule(schedule_selector(BaseBlocksLayer::onArcadeGameUpdate));
    m_IsStarted = false;
}
