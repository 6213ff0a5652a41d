/*
 * Holds the grid of placed squares and plays out each drop on it. addCell checks the place, moves
 * the squares from the piece to the board and schedules afterAddCell, which clears full lines,
 * scores them and ends the game when nothing in the tray fits. m_placedGirds and m_heldScore carry
 * the move from the first step to the second. A null grid entry is a free square; clearing empties
 * the entry at once while its sprite is still shrinking, so the tests read the grid, not the
 * children.
 */
#include "LittleGames/blockten/GameBoard.h"

#include <algorithm>

#include "LittleGames/CMusicManager.h"
#include "LittleGames/blockten/BlockTenGameLayer.h"
#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/Reward.h"
#include "LittleGames/blockten/TouchBoard.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"

using namespace engine;

namespace {

constexpr const char* kEraseSound = "audio/blockten/erase.mp3";
constexpr float kShrunkScale = 0.2f;
constexpr float kLiftScale = 1.15f;
constexpr float kLiftDuration = 0.05f;

// The bonus of a move by the lines it cleared at once: 10, 30, 60, 100, 150, 210.
int lineBonus(int lines)
{
    return 5 * lines * (lines + 1);
}

// Sorts the squares and hands each run of equal row (or column) to `clear`; the number of runs.
template <class Clear>
int clearRuns(std::vector<Pos>& squares, bool byRow, Clear clear)
{
    // Sorting brings the squares of one line together and orders them within it, and clearLine
    // needs both. The squares (5,3), (4,2), (5,2), (4,3) sorted by row give the runs (4,2), (4,3)
    // and (5,2), (5,3), so the result is 2.
    std::sort(squares.begin(), squares.end(), byRow ? comparer_row : comparer_col);
    int runs = 0;
    size_t begin = 0;
    while (begin < squares.size()) {
        const int line = byRow ? squares[begin].row : squares[begin].col;
        size_t end = begin;
        while (end < squares.size() && (byRow ? squares[end].row : squares[end].col) == line)
            ++end;
        const std::vector<Pos> run(squares.begin() + static_cast<std::ptrdiff_t>(begin),
                                   squares.begin() + static_cast<std::ptrdiff_t>(end));
        clear(run);
        ++runs;
        begin = end;
    }
    return runs;
}

} // namespace

bool comparer_row(const Pos& a, const Pos& b)
{
    return a.row < b.row || (a.row == b.row && a.col < b.col);
}

bool comparer_col(const Pos& a, const Pos& b)
{
    return a.col < b.col || (a.col == b.col && a.row < b.row);
}

GameBoard* GameBoard::create(const std::string& file)
{
    GameBoard* board = new GameBoard();
    board->init();
    // The picture is loaded after init, and neither result is tested: the caller gets a board even
    // when the file does not load.
    board->initWithFile(file);
    board->autorelease();
    return board;
}

bool GameBoard::init()
{
    Sprite::init();
    initData();
    initView();
    return true;
}

void GameBoard::initData()
{
    for (auto& row : m_boardGirds)
        for (Sprite*& square : row)
            square = nullptr;
    m_isPopingFlash = false;
    m_heldScore = 0;
}

void GameBoard::initView() {}

// Null when the board has no parent or one of another class. Callers test for this and leave out
// the scoring or give no answer.
BlockTenGameLayer* GameBoard::gameLayer() const
{
    return dynamic_cast<BlockTenGameLayer*>(getParent());
}

Vec2 GameBoard::getPositionByRowCol(int row, int col) const
{
    // The column gives x and the row gives y, so row 0 is the lowest line of the board.
    return Vec2(col * kPitch + kCentre, row * kPitch + kCentre);
}

Pos GameBoard::getRowColByPosition(const Vec2& point) const
{
    // The result is not held to the board, so it needs an onBoard test before it is used as an
    // index.
    return Pos(static_cast<int>(point.y / kPitch), static_cast<int>(point.x / kPitch));
}

bool GameBoard::canClearGird(int row, int col) const
{
    return onBoard(row, col) && m_boardGirds[row][col] != nullptr;
}

Sprite* const& GameBoard::lineGird(int line, bool isRow, int i) const
{
    return isRow ? m_boardGirds[line][i] : m_boardGirds[i][line];
}

Sprite*& GameBoard::lineGird(int line, bool isRow, int i)
{
    return isRow ? m_boardGirds[line][i] : m_boardGirds[i][line];
}

bool GameBoard::isLineFull(int line, bool isRow) const
{
    if (line < 0 || line >= kLines)
        return false;
    for (int i = 0; i < kLines; ++i)
        if (lineGird(line, isRow, i) == nullptr)
            return false;
    return true;
}

bool GameBoard::canClearRow(int row) const { return isLineFull(row, true); }
bool GameBoard::canClearCol(int col) const { return isLineFull(col, false); }

// Empties the grid entry alone; the sprite stays a child of the board.
void GameBoard::resetGirdsAndClearStones(int row, int col)
{
    if (canClearGird(row, col))
        m_boardGirds[row][col] = nullptr;
}

int GameBoard::longestBlankRun(bool isRow) const
{
    int result = 0;
    for (int line = 0; line < kLines; ++line) {
        // Starts again for each line, so free squares at the end of one line do not join those of
        // the next. Two free squares, a taken one and three free ones give 3.
        int run = 0;
        for (int i = 0; i < kLines; ++i) {
            run = lineGird(line, isRow, i) != nullptr ? 0 : run + 1;
            result = std::max(result, run);
        }
    }
    return result;
}

int GameBoard::getMaxRow_continuousBlank() const { return longestBlankRun(true); }
int GameBoard::getMaxCol_continuousBlank() const { return longestBlankRun(false); }

bool GameBoard::isBoardEmptyFor(const std::vector<Pos>& squares) const
{
    // An empty list counts as no fit. In the loop onBoard comes before the grid is read, since
    // squares worked out from a head position may lie outside it.
    if (squares.empty())
        return false;
    for (const Pos& square : squares)
        if (!onBoard(square.row, square.col) || m_boardGirds[square.row][square.col] != nullptr)
            return false;
    return true;
}

bool GameBoard::testCanPlayCell(Cell* piece, int maxRowRun, int maxColRun) const
{
    // The box against the longest free runs first: most misfits end here without a search.
    if (maxRowRun < piece->getRowGirdsNum() || maxColRun < piece->getColGirdsNum())
        return false;
    return testCanPlay_erraticCell(piece, piece->getColGirdsNum());
}

// Tries the head on every free square, from the top row down. The head is in the top row of its
// shape, so a piece three squares high cannot have it below row 2, and the search stops at height
// - 1.
bool GameBoard::testCanPlay_erraticCell(Cell* piece, int height) const
{
    // A box of no height would start the search on row -1, off the board.
    for (int row = kLines - 1; row >= std::max(0, height - 1); --row)
        for (int col = 0; col < kLines; ++col)
            if (m_boardGirds[row][col] == nullptr && isBoardEmptyFor(piece->getCoodsByHeadCood(Pos(row, col))))
                return true;
    return false;
}

// Asks whether some piece in the tray gives the wanted answer: true looks for one that fits, false
// for one that does not. Empty slots are passed over. No value means there is no layer or tray to
// ask, and each caller picks its own default for that.
std::optional<bool> GameBoard::trayHasPieceThatFits(bool fits) const
{
    BlockTenGameLayer* layer = gameLayer();
    if (layer == nullptr || layer->getTouchBoard() == nullptr)
        return std::nullopt;
    const std::vector<Cell*> slots = layer->getTouchBoard()->getNextCellsVec();
    const int rowRun = getMaxRow_continuousBlank();
    const int colRun = getMaxCol_continuousBlank();
    for (Cell* piece : slots)
        if (piece != nullptr && testCanPlayCell(piece, rowRun, colRun) == fits)
            return true;
    return false;
}

bool GameBoard::testHasLoactionToPlayCells() const
{
    // A tray without pieces gives false, which afterAddCell takes as the end of the game.
    return trayHasPieceThatFits(true).value_or(false);
}

bool GameBoard::testCanAllCellsPlaced() const
{
    // Each piece is tried alone on the board as it stands, so true does not promise that they fit
    // one after another. A tray without pieces gives true.
    return !trayHasPieceThatFits(false).value_or(false);
}

bool GameBoard::addCell(Cell* piece)
{
    debugBoardGirds();
    if (piece == nullptr)
        return false;
    // The piece's origin in board space. Its parent (the tray) stands 5 % of the window above
    // the bottom edge; converting through the tree takes that raise into account.
    Node* holder = piece->getParent();
    const Vec2 world = holder != nullptr ? holder->convertToWorldSpace(piece->getPosition()) : piece->getPosition();
    const Vec2 p = convertToNodeSpace(world);
    const Size size = getContentSize();
    // Only the piece's centre has to be over the board here; whether each square is on it and free
    // is settled by isBoardEmptyFor below.
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height)
        return false;

    // The centre of the head square, not of the piece, decides the row and column; the other
    // squares follow from it.
    const Vec2 q = p + piece->getHeadPosition();
    const Pos head(static_cast<int>(q.y / kPitch), static_cast<int>(q.x / kPitch));
    m_placedGirds = piece->getCoodsByHeadCood(head);
    if (!isBoardEmptyFor(m_placedGirds))
        return false;

    CSingleton<CMusicManager>::getInstance()->doPlayMusic(true);
    // The way from where the head was dropped to where its square belongs. The squares keep their
    // places relative to the head, so this one shift serves them all.
    const Vec2 snap = getPositionByRowCol(head.row, head.col) - q;
    bool lineFull = false;
    for (const Pos& square : m_placedGirds) {
        Sprite* sprite = square.gird;
        if (sprite == nullptr)
            continue;
        // Entered before the line test below, so that the square that completes a line is counted
        // in it.
        m_boardGirds[square.row][square.col] = sprite;
        // Worked out while the sprite's position still counts from the piece's origin. Set again
        // under the new parent, it keeps the square from jumping before the move action starts.
        const Vec2 place = p + sprite->getPosition();
        // Held across the move from the piece to the board.
        RefPtr<Sprite> keep(sprite);
        const int z = sprite->getLocalZOrder();
        sprite->removeFromParentAndCleanup(false);
        sprite->setPosition(place);
        addChild(sprite, z);
        sprite->runAction(MoveTo::create(kPlaceDuration, place + snap));
        if (!lineFull)
            lineFull = canClearRow(square.row) || canClearCol(square.col);
    }

    // Without a full line the piece's points count at once. Otherwise they wait for afterAddCell,
    // which adds them together with the bonus: five squares and two lines give 30 + 5 = 35.
    if (!lineFull) {
        m_heldScore = 0;
        if (BlockTenGameLayer* layer = gameLayer())
            layer->addScore(piece->getGirdCount());
    } else {
        m_heldScore = piece->getGirdCount();
    }
    // Busy until the delayed step has run: a second drop before it would replace the squares
    // it reads, and the first piece's full line would stay on the board.
    m_isPopingFlash = true;
    scheduleOnce([this](float dt) { afterAddCell(dt); }, kAfterAddDelay, "afterAddCell");
    return true;
}

void GameBoard::afterAddCell(float /*dt*/)
{
    m_isPopingFlash = false;
    std::vector<Pos> rowSquares;
    std::vector<Pos> colSquares;
    // Both lists are filled before anything is cleared. Where a full row and a full column cross,
    // clearing the row first would leave a gap in the column, and it would no longer count as
    // full.
    for (const Pos& square : m_placedGirds) {
        if (canClearRow(square.row))
            rowSquares.push_back(square);
        if (canClearCol(square.col))
            colSquares.push_back(square);
    }
    int lines = clearRuns(rowSquares, true, [this](const std::vector<Pos>& run) { clearRow(run); });
    lines += clearRuns(colSquares, false, [this](const std::vector<Pos>& run) { clearCol(run); });

    BlockTenGameLayer* layer = gameLayer();
    if (layer == nullptr)
        return;
    // Comes after the clearing and before the test for a fit, so that the test sees the freed
    // squares and the tray as this call leaves it.
    if (TouchBoard* tray = layer->getTouchBoard())
        tray->createNextCells(false);
    // Lines cleared always score, the last move of a game too, and whatever the squares'
    // places on the board.
    if (lines > 0)
        layer->addScore(lineBonus(lines) + m_heldScore);
    m_heldScore = 0;
    if (!testHasLoactionToPlayCells()) {
        layer->gameOver();
        return;
    }
    if (lines > 0) {
        CSingleton<CMusicManager>::getInstance()->playEffect(kEraseSound);
        playRewardEffect(lines);
    }
}

// Sends a wave of shrinking squares along the line, away from the piece. stepOut is 1 or -1; with
// 0 the loop would not move on. A first index just off the board, as for a piece at the edge, does
// nothing.
void GameBoard::shrinkOutward(int line, bool isRow, int first, int stepOut, bool lift)
{
    const float shrink = isRow ? kRowShrink : kColShrink;
    int k = 0;
    for (int i = first; i >= 0 && i < kLines; i += stepOut) {
        Sprite*& gird = lineGird(line, isRow, i);
        if (gird == nullptr)
            continue;
        // Counts only squares that are still there, so one already cleared with a crossing row
        // leaves no pause in the wave.
        ++k;
        std::vector<FiniteTimeAction*> steps;
        steps.push_back(DelayTime::create(kWaveStep * k));
        if (lift)
            steps.push_back(ScaleTo::create(kLiftDuration, kLiftScale));
        steps.push_back(ScaleTo::create(shrink, kShrunkScale));
        steps.push_back(RemoveSelf::create());
        gird->runAction(Sequence::create(steps));
        // The reference points into the grid, so the place is free for the next drop while the
        // sprite plays its steps and then removes itself.
        gird = nullptr;
    }
}

void GameBoard::clearRow(const std::vector<Pos>& run) { clearLine(run, true); }
void GameBoard::clearCol(const std::vector<Pos>& run) { clearLine(run, false); }

void GameBoard::clearLine(const std::vector<Pos>& run, bool isRow)
{
    debugBoardGirds();
    if (run.empty())
        return;
    // Relies on the order made by clearRuns: the front and back of the run are the piece's
    // outermost squares on this line. For a row filled by a piece on columns 3 to 5, these three
    // shrink at once, then 2 and 6 after one wave step, 1 and 7 after two.
    const int line = isRow ? run.front().row : run.front().col;
    const int first = isRow ? run.front().col : run.front().row;
    const int last = isRow ? run.back().col : run.back().row;
    shrinkOutward(line, isRow, first - 1, -1, false);
    for (int i = first; i <= last; ++i) {
        // May already be null in a column, where a row cleared in the same move crossed it.
        Sprite*& gird = lineGird(line, isRow, i);
        if (gird != nullptr) {
            gird->runAction(Sequence::create(ScaleTo::create(isRow ? kRowShrink : kColShrink, kShrunkScale),
                                             RemoveSelf::create()));
            gird = nullptr;
        }
    }
    // Only the squares above the piece (of a column) swell before they shrink.
    shrinkOutward(line, isRow, last + 1, 1, !isRow);
}

void GameBoard::playRewardEffect(int lines)
{
    Reward* reward = Reward::create(lines);
    if (reward == nullptr)
        return;
    reward->setAnchorPoint(Vec2(0.5f, 0.5f));
    reward->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.66f);
    addChild(reward, kRewardZOrder);
    reward->play();
}

// The sprite and the grid place are handled separately: the sprite waits, shrinks and removes
// itself, while the entry is emptied at once. Either half is skipped when the sprite is null or
// the place is off the board. No tag is read.
void GameBoard::clearCellByTag(Sprite* square, int row, int col, float delay)
{
    if (square != nullptr)
        square->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(kPlaceDuration, kShrunkScale),
                                           RemoveSelf::create()));
    if (onBoard(row, col))
        m_boardGirds[row][col] = nullptr;
}

void GameBoard::debugBoardGirds() {}

