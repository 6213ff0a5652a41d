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
      m_lastRowColumns(static_cast<size_t>(columns), false), m_nextRowPosition(m_unitHeight)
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
    if (column >= 0 && column < m_columns)
        m_lastRowColumns[static_cast<size_t>(column)] = true;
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
    const size_t wanted = static_cast<size_t>(m_rowsVisible + kExtraRows);
    while (m_rows.size() < wanted) {
        if (addNextBlock())
            continue;
        if (m_GameMode == EGAME_MODE_SONG)
            break;
        // The endless mode loops the song; a song with no tile at all would loop for ever.
        SongManager::getInstance()->reset();
        if (!addNextBlock()) {
            log::warn(kTag, "the current song gives no tile; the endless field stays empty");
            break;
        }
    }
    // A tap on the topmost row enables a next row that does not exist yet; the row made
    // afterwards would never listen, and fall unplayable. So a new row to play listens at once.
    if (m_IsStarted && !m_IsGameOver) {
        if (BlockRow* next = getNextBlockForPlay())
            next->addBlocksListener();
    }
}

bool BlocksLayer::addNextBlock()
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
    const float tileLength = main->getTileLength();
    const bool isShort = tileLength < 1;
    const float rowHeight = m_unitHeight * std::max(1.0f, std::ceil(tileLength));
    // A rest leaves a gap.
    bool rest = main->getIsEmpty();
    for (SongNoteModel* second : seconds)
        rest = rest && (second == nullptr || second->getIsEmpty());
    BlockRow* row = nullptr;
    if (!rest) {
        // The row, as high as the note is long,
        row = BlockRow::create(BLOCK_TYPE_NOTE);
        if (row == nullptr)
            return false;
        row->setBlockRowIndex(m_rowCounter);
        row->setPosition(Vec2(0, m_nextRowPosition));
        row->setContentSize(Size(m_unitWidth, rowHeight));
        addChild(row, 0);
        // and the note's tile.
        BlockNode* block = BlockNode::create(main, seconds, BLOCK_TYPE_NOTE);
        if (block == nullptr)
            return false;
        block->setIsLastBlock(songs->getIsSongFinished());
        // Two short notes share the row, two columns apart.
        if (isShort && partner.getNoteBeats() > 0 && partner.getTileLength() > 0 && partner.getTileLength() < 1) {
            SongNoteModel* copy = SongNoteModel::create(partner);
            copy->autorelease();
            BlockNode* half = BlockNode::create(copy, {}, BLOCK_TYPE_NOTE);
            if (half != nullptr) {
                half->setAssociateBlock(block);
                half->setIsHalfBlock(true);
                half->setColIndex((column + 2) % m_columns);
                wireTile(half, true);
                markColumn(half->getColIndex());
                row->addBlock(half);
            }
        }
        block->setColIndex(column);
        wireTile(block, true);
        if (isShort)
            block->setIsHalfBlock(true);
        row->addBlock(block);
        markColumn(column);
    }
    // The endless mode loops the song and counts the rounds.
    if (m_GameMode == EGAME_MODE_ENDLESS && songs->getIsSongFinished()) {
        songs->reset();
        m_CurPlayTimes += 1;
    }
    if (row != nullptr) {
        m_rows.pushBack(row);
        m_rowCounter += 1;
    }
    m_nextRowPosition += rowHeight;
    return true;
}

int BlocksLayer::getNextBlockIndex(const std::string& name, bool pairCheck)
{
    const int first = name.empty() ? static_cast<int>(Random::randomInt() % m_columns)
                                   : (SongManager::getInstance()->getNoteIndex(name) + 1) % m_columns;
    int chosen = first;
    for (int k = 0; k < m_columns; ++k) {
        const int column = (first + k) % m_columns;
        if (m_lastRowColumns[static_cast<size_t>(column)])
            continue;
        if (pairCheck && m_lastRowColumns[static_cast<size_t>((column + 2) % m_columns)])
            continue;
        chosen = column;
        break;
    }
    std::fill(m_lastRowColumns.begin(), m_lastRowColumns.end(), false);
    return chosen;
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
    // The song mode ends in success once every row has gone.
    if (m_GameMode == EGAME_MODE_SONG && m_rows.empty()) {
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
