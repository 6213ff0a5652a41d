/*
 * Runs the puzzle from touch to final score. A swipe reaches moveAllTiled, which slides the tiles
 * cell by cell, refreshes the score and calls newNumberTiled; that adds a tile and has judgeMove
 * work out which directions are open next. m_cells and m_tiles describe one board together, a cell
 * holding a tile's list position plus one, so they must change together. The merge flags outlive
 * the slide because the pulse reads them afterwards. When no direction is open, a shield holds off
 * touches until the score is handed over.
 */
#include "LittleGames/merge/Two.h"

#include <cstdlib>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/merge/NumberTiled.h"
#include "app/GameConfig.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "gui/zemSprites.h"
#include "gui/zemUILabel.h"
#include "gui/zemUiGlobalData.h"
#include "gui/zemUtils.h"
#include "LittleGames/handoff/ChallengeHandOff.h"

using namespace engine;

namespace {

constexpr const char* kTag = "merge";
constexpr const char* kBoardPicture = "merge/bjtwo.png";
constexpr const char* kScorePlate = "numberbg.png";
constexpr const char* kBackButton = "merge/tuchumerge.png";
constexpr const char* kScoreDigits = "num_blue.png";
constexpr int kScoreDigitWidth = 17;
constexpr int kScoreDigitHeight = 25;
constexpr int kScoreFirstChar = '-';
constexpr float kScorePlateScale = 1.5f;
constexpr int kScorePlateZOrder = 10;
constexpr int kScoreLabelZOrder = 20;
constexpr int kBackButtonZOrder = 11;
constexpr float kFontSize = 30.0f;

// The step of a tile moving in each direction, by MOVE_DIR: rows grow upward.
constexpr int kRowStep[4] = {1, -1, 0, 0};
constexpr int kColumnStep[4] = {0, 0, -1, 1};

} // namespace

Scene* Two::createScene()
{
    Scene* scene = Scene::create();
    Two* game = Two::create();
    if (scene == nullptr || game == nullptr) {
        log::error(kTag, "the number puzzle could not be made; no scene to push");
        return nullptr;
    }
    scene->addChild(game);
    return scene;
}

Two* Two::create()
{
    return createAutoreleased<Two>();
}

Two::~Two() = default;

bool Two::init()
{
    if (!CSceneEx::init())
        return false;
    const Vec2 window = perVec2(1, 1);

    m_background = LayerColor::create(Color4B(255, 255, 255, 255), window.x, window.y);
    m_background->setIgnoreAnchorPointForPosition(false);
    m_background->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_background->setPosition(perVec2(0.5f, 0.5f));
    m_background->setScale(kBackgroundScale);
    addChild(m_background);

    Sprite* board = zem_CreateSprite(kBoardPicture);
    board->setPosition(perVec2(0.5f, 0.5f, m_background));
    m_background->addChild(board);

    m_tileContainer = zem_CreateSprite(kBoardPicture);
    const Size boardSize = m_tileContainer->getContentSize();
    // Tiles are placed by their centres, so the container is shifted right and up by about half a
    // cell, an eighth of a board four cells wide, less 8 px. On a board 400 px wide the shift is
    // 42, which with kOffset puts the first column 56 px from the board's edge.
    m_tileContainer->setPosition(perVec2(0.5f, 0.5f, m_background) +
                                 Vec2(boardSize.width / 8 - 8, boardSize.height / 8 - 8));
    m_tileContainer->setOpacity(0);
    m_background->addChild(m_tileContainer);

    for (auto& row : m_cells)
        for (int& cell : row)
            cell = 0;
    // The two starting tiles need the container and the cleared cells from above. Each call also
    // refreshes m_canMove, so the first swipe finds its open directions.
    newNumberTiled();
    newNumberTiled();

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);

    m_score = 0;

    Sprite* plate = zem_CreateSprite(kScorePlate);
    plate->setPosition(window.x / 2, window.y * 0.93f);
    plate->setScale(kScorePlateScale);
    addChild(plate, kScorePlateZOrder);

    zemUiGlobalData::getInstance()->setFontSize(kFontSize);
    m_scoreLabel = zemUILabel::create(kScoreDigits, kScoreDigitWidth, kScoreDigitHeight, kScoreFirstChar);
    m_scoreLabel->setString("0");
    zem_ToNodeCenter(m_scoreLabel, plate);
    plate->addChild(m_scoreLabel, kScoreLabelZOrder);

    MySprite* back = MySprite::create(kBackButton, [this](Ref*) { onkeyBack(); }, ClickEffectGray);
    back->setPosition(perVec2(0.1f, 0.93f));
    addChild(back, kBackButtonZOrder);
    return true;
}

void Two::onEnter()
{
    CSceneEx::onEnter();
    GameData::getInstance()->requestInterstitialAd();
}

void Two::onExit()
{
    CSceneEx::onExit();
}

void Two::onkeyBack()
{
    GameData::getInstance()->showInterstitialAdForcly();
    SceneManager::getInstance()->popScene();
}

bool Two::onTouchBegan(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    m_touchStartX = static_cast<int>(location.x);
    m_touchStartY = static_cast<int>(location.y);
    m_armed = true;
    return true;
}

void Two::onTouchEnded(Touch* touch)
{
    const Vec2 location = touch->getLocation();
    const int endX = static_cast<int>(location.x);
    const int endY = static_cast<int>(location.y);
    if (!m_armed)
        return;
    const int dx = std::abs(m_touchStartX - endX);
    const int dy = std::abs(m_touchStartY - endY);
    // Both axes must stay within 10 px for a tap; 11 px along one of them is already a swipe.
    if (dx <= kTapSlop && dy <= kTapSlop)
        return;
    // Unlocks the tiles merged by the last swipe. It waits until here because pulseMergedTiles
    // finds those tiles by the same flag after the slide. moveAllTiled does not reset the flags
    // itself.
    for (NumberTiled* tile : m_tiles)
        tile->setCanMerge(true);
    m_armed = false;

    MOVE_DIR dir;
    // A tie counts as vertical: 20 px right and 20 px up is MOVE_UP.
    if (dx > dy)
        dir = m_touchStartX < endX ? MOVE_RIGHT : MOVE_LEFT;
    else
        dir = m_touchStartY < endY ? MOVE_UP : MOVE_DOWN;
    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    moveAllTiled(dir);
}

void Two::moveAllTiled(MOVE_DIR dir)
{
    // m_canMove dates from the judgeMove call after the last tile was placed. Returning here keeps
    // a swipe that would change nothing from gaining a tile. The range test comes first because
    // dir is the index.
    if (dir < MOVE_UP || dir > MOVE_RIGHT || !m_canMove[dir])
        return;
    switch (dir) {
    case MOVE_UP: moveUp(); break;
    case MOVE_DOWN: moveDown(); break;
    case MOVE_LEFT: moveLeft(); break;
    case MOVE_RIGHT: moveRight(); break;
    }
    m_scoreLabel->setString(toStr(m_score));
    newNumberTiled();
}

// Within a line the cells nearest the edge the tiles move to are settled first.
void Two::moveUp()
{
    // Starts at the top row, so a tile finds those ahead of it already in their final cells; in
    // the other order it would stop behind a tile that was about to move on.
    for (int column = 0; column < kSize; ++column)
        for (int row = kSize - 1; row >= 0; --row)
            slideTile(row, column, kRowStep[MOVE_UP], kColumnStep[MOVE_UP]);
}

void Two::moveDown()
{
    for (int column = 0; column < kSize; ++column)
        for (int row = 0; row < kSize; ++row)
            slideTile(row, column, kRowStep[MOVE_DOWN], kColumnStep[MOVE_DOWN]);
}

void Two::moveLeft()
{
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            slideTile(row, column, kRowStep[MOVE_LEFT], kColumnStep[MOVE_LEFT]);
}

void Two::moveRight()
{
    for (int row = 0; row < kSize; ++row)
        for (int column = kSize - 1; column >= 0; --column)
            slideTile(row, column, kRowStep[MOVE_RIGHT], kColumnStep[MOVE_RIGHT]);
}

void Two::slideTile(int row, int column, int dr, int dc)
{
    if (m_cells[row][column] == 0)
        return;
    NumberTiled* tile = m_tiles.at(m_cells[row][column] - 1);
    for (;;) {
        const int nextRow = row + dr;
        const int nextColumn = column + dc;
        if (nextRow < 0 || nextRow >= kSize || nextColumn < 0 || nextColumn >= kSize)
            return;
        if (m_cells[nextRow][nextColumn] == 0) {
            m_cells[nextRow][nextColumn] = m_cells[row][column];
            m_cells[row][column] = 0;
            tile->moveBy(nextRow, nextColumn, dc, dr);
            row = nextRow;
            column = nextColumn;
            continue;
        }
        NumberTiled* other = m_tiles.at(m_cells[nextRow][nextColumn] - 1);
        // Both tiles must be unlocked, so a tile merges once a swipe: 2 2 4 swiped left makes a
        // locked 4, and the old 4 slides up beside it and stops, giving 4 4 and not 8.
        if (other->getNumber() == tile->getNumber() && other->getCanMerge() && tile->getCanMerge()) {
            other->setCanMerge(false);
            tile->setCanMerge(false);
            m_score += tile->getNumber() * 2;
            other->doubleNumber();
            // Erasing the tile moves later list entries down by one, so higher cell numbers must
            // drop too: with n = 3, a cell holding 5 becomes 4. Otherwise those cells would name
            // the wrong tile. The pointer tile is not used after the erase.
            const int n = m_cells[row][column];
            tile->removeFromParent();
            m_tiles.erase(static_cast<size_t>(n - 1));
            for (auto& line : m_cells)
                for (int& cell : line)
                    if (cell > n)
                        --cell;
            m_cells[row][column] = 0;
        }
        return;
    }
}

void Two::newNumberTiled()
{
    NumberTiled* tile = NumberTiled::create();
    if (tile == nullptr)
        return;
    tile->setScale(0);
    // The pulse rides on the new tile's sequence, so it starts on an action step after the whole
    // swipe is worked out. The 0.15 s wait then outlasts the 0.1 s slide before the tile grows.
    tile->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([this] { pulseMergedTiles(); }),
                                     DelayTime::create(kGrowDelay), ScaleTo::create(kGrowDuration, 1.0f)));

    const int empty = kSize * kSize - static_cast<int>(m_tiles.size());
    // With no free cell the tile never joins the board, so its actions are stopped and m_canMove
    // stays as it was.
    if (empty == 0) {
        tile->stopAllActions();
        return;
    }
    // r picks among the empty cells in scan order: r = 2 skips two and takes the third. It falls
    // on empty cells only and is -1 after the hit, so no later cell matches.
    int r = static_cast<int>(lrand48() % empty);
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (m_cells[row][column] == 0 && r-- == 0)
                placeTile(tile, row, column);

    judgeMove();
    if (m_canMove[MOVE_UP] || m_canMove[MOVE_DOWN] || m_canMove[MOVE_LEFT] || m_canMove[MOVE_RIGHT])
        return;
    showGameOverShield();
}

void Two::placeTile(NumberTiled* tile, int row, int column)
{
    m_tileContainer->addChild(tile);
    tile->moveTo(row, column);
    m_tiles.pushBack(tile);
    // Read after pushBack, so the size is the new tile's list position plus one: the third tile
    // writes 3, and 0 stays free to mean empty.
    m_cells[row][column] = static_cast<int>(m_tiles.size());
}

void Two::pulseMergedTiles()
{
    // A merge locks two tiles, but the one that moved has left the list, so the survivor pulses.
    // The new tile starts unlocked and is passed over.
    for (NumberTiled* tile : m_tiles)
        if (!tile->getCanMerge())
            tile->runAction(Sequence::create(ScaleTo::create(kPulseDuration, kPulseScale),
                                             ScaleTo::create(kPulseDuration, 1.0f)));
}

void Two::showGameOverShield()
{
    m_isOver = true;
    const Vec2 window = perVec2(1, 1);
    LayerColor* shield = LayerColor::create(Color4B(0, 0, 0, 0), window.x, window.y);
    shield->setIgnoreAnchorPointForPosition(false);
    shield->setAnchorPoint(Vec2(0.5f, 0.5f));
    shield->setPosition(perVec2(0.5f, 0.5f));
    addChild(shield, kShieldZOrder);

    auto* listener = EventListenerTouchOneByOne::create();
    // The shield lies above the board and the back button and takes the touches for the 2 s before
    // GameOver passes the score on.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, shield);

    shield->runAction(Sequence::create(DelayTime::create(kGameOverDelay), CallFunc::create([this] { GameOver(); }),
                                       RemoveSelf::create()));
}

void Two::judgeMove()
{
    for (bool& flag : m_canMove)
        flag = false;
    // A direction opens when some tile faces a gap or an equal tile that way. A lone tile at (0,
    // 0) opens up and right, but not down or left, as the edge tests skip those.
    auto opens = [this](int row, int column, int nextRow, int nextColumn) {
        if (m_cells[row][column] == 0)
            return false;
        return m_cells[nextRow][nextColumn] == 0 || getValueAt(row, column) == getValueAt(nextRow, nextColumn);
    };
    for (int r = 0; r < kSize; ++r)
        for (int k = 0; k < kSize; ++k) {
            if (r < kSize - 1 && opens(r, k, r + 1, k))
                m_canMove[MOVE_UP] = true;
            if (r > 0 && opens(r, k, r - 1, k))
                m_canMove[MOVE_DOWN] = true;
            if (k < kSize - 1 && opens(r, k, r, k + 1))
                m_canMove[MOVE_RIGHT] = true;
            if (k > 0 && opens(r, k, r, k - 1))
                m_canMove[MOVE_LEFT] = true;
        }
}

void Two::GameOver()
{
    ChallengeHandOff::toResults(m_score);
}

NumberTiled* Two::getTileAt(int row, int column) const
{
    // The bounds are tested before the cell is read; a cell off the board gives null, which
    // getValueAt turns into 0.
    if (row < 0 || row >= kSize || column < 0 || column >= kSize || m_cells[row][column] == 0)
        return nullptr;
    return m_tiles.at(m_cells[row][column] - 1);
}

int Two::getValueAt(int row, int column) const
{
    NumberTiled* tile = getTileAt(row, column);
    return tile != nullptr ? tile->getNumber() : 0;
}

