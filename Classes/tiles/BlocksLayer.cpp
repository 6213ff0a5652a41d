#include "tiles/BlocksLayer.h"

#include <cmath>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Random.h"
#include "model/SongChapterModel.h"
#include "model/SongModel.h"
#include "model/SongNoteModel.h"
#include "model/SongPeriodModel.h"

using namespace engine;

namespace {
const char* const kTag = "BlocksLayer";
}

BlocksLayer* BlocksLayer::create(int width, int height, int columns, int rows)
{
    if (width <= 0 || height <= 0 || columns <= 0 || rows <= 0) {
        log::error(kTag, "a field of %d x %d with %d columns and %d rows cannot be laid out", width, height, columns,
                   rows);
        return nullptr;
    }
    BlocksLayer* layer = new BlocksLayer(width, height, columns, rows);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BlocksLayer::BlocksLayer(int width, int height, int columns, int rows)
    : m_width(static_cast<float>(width)), m_height(static_cast<float>(height)), m_columns(columns),
      m_rowsVisible(rows), m_unitWidth(m_width / columns), m_unitHeight(m_height / rows),
      m_lastRowColumns(columns), m_nextRowPosition(m_unitHeight),
      m_rowBuilder({this, &m_rows, &m_rowCounter, &m_nextRowPosition, &m_unitWidth, &m_unitHeight, columns},
                   {[this](const std::string& note) { return getNextBlockIndex(note, true); },
                    [this](int column) { markColumn(column); }, [this](BlockNode* block) { wireTile(block, true); },
                    [this] { m_CurPlayTimes += 1; }})
{
    GameData::getInstance()->setBlockUnitWidth(m_unitWidth);
    GameData::getInstance()->setBlockUnitHeight(m_unitHeight);
}

BlocksLayer::~BlocksLayer()
{
    if (m_listener != nullptr) {
        getEventDispatcher()->removeEventListener(m_listener);
        m_listener->release();
    }
}

bool BlocksLayer::init()
{
    if (!Layer::init())
        return false;
    m_listener = EventListenerTouchOneByOne::create();
    m_listener->retain();
    m_listener->setSwallowTouches(true);
    m_listener->onTouchBegan = [this](Touch* touch, Event* event) { return TouchBegin(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    return true;
}

void BlocksLayer::setGameMode(EGAME_MODE mode)
{
    if (mode != EGAME_MODE_SONG && mode != EGAME_MODE_ENDLESS) {
        log::warn(kTag, "game mode %d is not a song mode; the song mode is used", static_cast<int>(mode));
        mode = EGAME_MODE_SONG;
    }
    m_GameMode = mode;
    m_rowBuilder.setLoops(mode == EGAME_MODE_ENDLESS);
    if (mode == EGAME_MODE_ENDLESS)
        m_nextRowPosition = m_height;
}

void BlocksLayer::onEnter()
{
    Layer::onEnter();
    if (!m_viewBuilt)
        initView();
}

// ---- building ----

void BlocksLayer::initView()
{
    m_viewBuilt = true;
    setContentSize(Size(m_width, m_height));
    m_rows.reserve(kRowListCapacity);
    if (m_GameMode == EGAME_MODE_SONG) {
        addFirstBlock();
    } else {
        GameData::getInstance()->setBlockMoveSpeed(kEndlessRowsPerSecond * m_unitHeight);
        m_rowCounter = 1;
    }
    SongManager::getInstance()->reset();
    addBlocks();
    for (int i = 1; i < m_columns; ++i) {
        Sprite* separator = Sprite::create(kSeparatorImage);
        if (separator == nullptr)
            continue;
        separator->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        separator->setColor(Color3B::WHITE);
        separator->setPosition(Vec2(i * m_unitWidth, 0));
        const float h = separator->getContentSize().height;
        separator->setScaleY(h > 0 ? m_height / h : 1.0f);
        addChild(separator, 1);
    }
    if (m_GameMode == EGAME_MODE_ENDLESS) {
        if (BlockRow* row = getNextBlockForPlay())
            row->addBlocksListener();
    }
}

void BlocksLayer::wireTile(BlockNode* block, bool withEnd)
{
    block->setTouchStartCallback([this](BlockNode* b) { onBlockTouchStarted(b); });
    block->setTouchCheckCallback([this](BlockNode* b) { return onBlockTouchCheck(b); });
    if (withEnd)
        block->setTouchEndCallback([this](BlockNode* b) { onBlockTouchEnded(b); });
}

void BlocksLayer::markColumn(int column)
{
    m_lastRowColumns.mark(column);
}

void BlocksLayer::addFirstBlock()
{
    BlockRow* row = BlockRow::create(BLOCK_TYPE_START);
    if (row == nullptr)
        return;
    row->setBlockRowIndex(m_rowCounter);
    row->setContentSize(Size(m_width, m_unitHeight));
    row->setPosition(Vec2(0, m_nextRowPosition));
    addChild(row, 0);
    BlockNode* start = BlockNode::create(BLOCK_TYPE_START);
    if (start != nullptr) {
        start->setColIndex(static_cast<int>((Random::randomInt() + 1) % m_columns));
        start->setTouchStartCallback([this](BlockNode* b) { onBlockTouchStarted(b); });
        start->setTouchCheckCallback([this](BlockNode* b) { return onBlockTouchCheck(b); });
        row->addBlock(start);
        markColumn(start->getColIndex());
    }
    m_rows.pushBack(row);
    m_nextRowPosition += m_unitHeight;
    updateMoveSpeed(nullptr);
    m_rowCounter += 1;
}

void BlocksLayer::addBlocks()
{
    m_rowBuilder.fillRows(static_cast<size_t>(m_rowsVisible + kExtraRows));
    // A tap on the topmost row enables a next row that does not exist yet; the row made
    // afterwards would never listen, and fall unplayable. So a new row to play listens at once.
    if (m_IsStarted && !m_IsGameOver) {
        if (BlockRow* next = getNextBlockForPlay())
            next->addBlocksListener();
    }
}

bool BlocksLayer::addNextBlock()
{
    return m_rowBuilder.addSongTile() != SongRowBuilder::Step::Dry;
}

int BlocksLayer::getNextBlockIndex(const std::string& name, bool pairCheck)
{
    return m_lastRowColumns.next(name, pairCheck);
}

void BlocksLayer::updateMoveSpeed(SongChapterModel* chapter)
{
    if (chapter == nullptr) {
        SongModel* song = SongManager::getInstance()->getSong();
        chapter = song != nullptr ? song->getChapter(0) : nullptr;
    }
    if (chapter == nullptr)
        return;
    const float speed = m_height * chapter->getBPM() * (1 + kLoopSpeedUp * m_CurPlayTimes) / kTempoPerHeight;
    GameData::getInstance()->setBlockMoveSpeed(speed);
}

// ---- running ----

void BlocksLayer::startGame(float /*unused*/)
{
    if (m_IsStarted)
        return;
    m_IsStarted = true;
    m_IsPaused = false;
    schedule(schedule_selector(BlocksLayer::updateOne));
}

void BlocksLayer::stopGame()
{
    if (!m_IsStarted)
        return;
    unschedule(schedule_selector(BlocksLayer::updateOne));
    m_IsStarted = false;
}

void BlocksLayer::reliveGame()
{
    if (!m_IsGameOver)
        return;
    m_IsGameOver = false;
    m_IsPaused = false;
    if (BlockRow* row = getNextBlockForPlay())
        row->enableStartMode();
}

BlockRow* BlocksLayer::getNextBlockForPlay() const
{
    for (BlockRow* row : m_rows)
        if (row->getBlockType() == BLOCK_TYPE_NOTE && !row->getIsPlayed())
            return row;
    return nullptr;
}

void BlocksLayer::updateOne(float dt)
{
    if (m_IsGameOver)
        return;
    // The endless mode speeds up a little every frame.
    GameData* data = GameData::getInstance();
    const float step = dt * data->getBlockMoveSpeed();
    if (m_GameMode == EGAME_MODE_ENDLESS)
        data->setBlockMoveSpeed(data->getBlockMoveSpeed() + kEndlessGrowthPerFrame * m_unitHeight);
    // Newest to oldest, so that removing a row leaves the rest of the walk intact.
    float backDistance = 0;
    bool removed = false;
    for (size_t i = m_rows.size(); i-- > 0;) {
        BlockRow* row = m_rows.at(i);
        const float newY = row->getPositionY() - step;
        bool missed = false;
        if (row->getBlockType() == BLOCK_TYPE_NOTE && !row->getIsPlayed() && newY <= -m_unitHeight) {
            missed = true;
            row->runAction(Sequence::create(DelayTime::create(kMissBlinkDelay), Blink::create(kBlinkDuration, kBlinkTimes)));
            if (!m_IsGameOver)
                SongManager::getInstance()->playErrorEffect();
            m_IsGameOver = true;
            backDistance = std::fabs(newY);
        }
        // A one-row tile is missed in the very frame its row leaves the field; that row must
        // stay, since it is the one that slides back and blinks.
        if (missed || newY > -row->getContentSize().height) {
            row->setPositionY(newY);
        } else {
            row->removeFromParent();
            m_rows.erase(i);
            removed = true;
        }
    }
    // The next row's place moves down with the field; rows that left are replaced.
    m_nextRowPosition -= step;
    if (removed)
        addBlocks();
    // Once the song has run dry every row leaves, and the run ends as finished: in the song
    // mode at the song's end, in the endless mode only for a song that gives no tile at all.
    if (m_rows.empty()) {
        m_IsGameOver = true;
        stopGame();
        scheduleOnce(schedule_selector(BlocksLayer::onGameSuccess), kEndDelay);
        return;
    }
    // A missed row: the field stops and slides back to show it.
    if (m_IsGameOver) {
        stopGame();
        for (BlockRow* row : m_rows)
            row->runAction(MoveBy::create(kSlideBackDuration, Vec2(0, backDistance)));
        m_nextRowPosition += backDistance;
        scheduleOnce(schedule_selector(BlocksLayer::onGameOver), kEndDelay);
    }
}

// ---- touches ----

bool BlocksLayer::TouchBegin(Touch* touch, Event* /*event*/)
{
    // The field only judges wrong taps; it never claims a touch.
    if (m_IsGameOver || !m_IsStarted || m_rows.empty())
        return false;
    const Vec2 local = convertTouchToNodeSpace(touch);
    if (!Rect(0, 0, m_width, m_height).containsPoint(local))
        return false;
    BlockRow* row = getNextBlockForPlay();
    if (row == nullptr)
        return false;
    const float bottom = row->getPositionY();
    if (local.y >= bottom && local.y <= bottom + row->getContentSize().height)
        failByWrongTap(row, local.x);
    return false;
}

void BlocksLayer::failByWrongTap(BlockRow* row, float x)
{
    m_IsGameOver = true;
    stopGame();
    SongManager::getInstance()->playErrorEffect();
    BlockNode* red = BlockNode::create(BLOCK_TYPE_RED);
    if (red != nullptr) {
        red->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        red->setColIndex(std::min(m_columns - 1, std::max(0, static_cast<int>(x / m_unitWidth))));
        row->addBlock(red);
        red->runAction(Sequence::create(Blink::create(kBlinkDuration, kBlinkTimes), RemoveSelf::create()));
    }
    scheduleOnce(schedule_selector(BlocksLayer::onGameOver), kEndDelay);
}

bool BlocksLayer::onBlockTouchCheck(BlockNode* block)
{
    if (block->getIsStartBlock())
        return !m_IsGameOver;
    if (block->getBlockType() == BLOCK_TYPE_NOTE)
        return m_IsStarted && !m_IsGameOver && !m_IsPaused && block->getRowIndex() == m_CurPlayedBlockRowIndex + 1;
    return block->getBlockType() != BLOCK_TYPE_ARCADE && m_IsStarted && !m_IsGameOver && !m_IsPaused;
}

void BlocksLayer::onBlockTouchStarted(BlockNode* block)
{
    // The start tile starts the run.
    if (block->getIsStartBlock()) {
        startGame(0);
        // A half tile labelled by a relive leaves the row index to the note step below: set
        // here, it would refuse the partner's tap and doom the row to a miss.
        if (!block->getIsHalfBlock())
            m_CurPlayedBlockRowIndex = block->getRowIndex();
        if (m_gameStartCallback) {
            // Called through a copy: the receiver may clear the callback while it runs.
            const auto callback = m_gameStartCallback;
            callback(this);
        }
    } else if (m_GameMode == EGAME_MODE_SONG) {
        // A chapter's tempo takes over at its first tile.
        SongNoteModel* note = block->getMainNote();
        SongPeriodModel* period = note != nullptr ? note->getPeriodModel() : nullptr;
        SongChapterModel* chapter = period != nullptr ? period->getChapterModel() : nullptr;
        if (period != nullptr && chapter != nullptr && period->getCurMainIndex() == 0 && chapter->getCurPeriodIndex() == 0)
            updateMoveSpeed(chapter);
    }
    // A note tile makes its row the current one (a half tile once its row is played) and scores.
    if (block->getBlockType() == BLOCK_TYPE_NOTE) {
        if (block->getIsHalfBlock()) {
            auto* row = dynamic_cast<BlockRow*>(block->getParent());
            if (row != nullptr && row->getIsPlayed())
                m_CurPlayedBlockRowIndex = block->getRowIndex();
        } else {
            m_CurPlayedBlockRowIndex = block->getRowIndex();
        }
        m_CurPlayedBlockCount += 1;
        if (!block->getIsLongTile()) {
            m_totalScore += block->getScore();
            if (m_scoredCallback)
                m_scoredCallback(this, m_totalScore);
        }
        if (m_progressCallback)
            m_progressCallback(this);
    }
    // The next row to play takes touches on its tiles.
    if (BlockRow* next = getNextBlockForPlay())
        next->addBlocksListener();
}

void BlocksLayer::onBlockTouchEnded(BlockNode* block)
{
    if (!block->getIsLongTile())
        return;
    m_totalScore += block->getScore();
    if (m_scoredCallback)
        m_scoredCallback(this, m_totalScore);
}

void BlocksLayer::onGameSuccess(float /*dt*/)
{
    m_IsStarted = false;
    m_IsGameOver = true;
    if (m_gameOverCallback)
        m_gameOverCallback(this, true);
}

void BlocksLayer::onGameOver(float /*dt*/)
{
    m_IsStarted = false;
    m_IsGameOver = true;
    if (m_gameOverCallback)
        m_gameOverCallback(this, false);
}
