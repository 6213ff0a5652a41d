/*
 * Turns a kind number into a piece made of square sprites. create runs initData, which zeroes the
 * counters, and then initView, which reads the table and adds one child per square; m_girds keeps
 * each square's offset from the head together with its sprite. The board works from that list: it
 * asks which squares a head position would cover and takes the sprites over when the piece lands.
 * Turning and resetting change the kind and build the squares again, so shapes are defined in the
 * table alone.
 */
#include "LittleGames/blockten/Cell.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "engine/base/Log.h"

using namespace engine;

namespace {

struct Offset {
    int row;
    int col;
};

// One row of the kind table. Half squares are written as 32, not 32.5: the board's snap takes
// the half pixel out when a piece is placed.
struct Kind {
    int colour;                  // frame number, 1 to 9
    int rows;                    // box height in squares
    int columns;                 // box width in squares
    float headX;                 // px
    float headY;
    std::initializer_list<Offset> others; // squares after the head, in order
};

// Rows count upwards, so -1 is the square below. The head lies in the top row of its box in every
// entry, and GameBoard's search for a free place relies on that. headX and headY put the middle of
// the box on the piece's origin: in kind 14 the head is at (-65, 65) and the last offset {-2, 2}
// lands at (-65 + 130, 65 - 130) = (65, -65), the opposite corner. A new entry needs a larger
// kKindCount and, if it turns, a place in turnedKind.
const Kind kKinds[Cell::kKindCount] = {
    {1, 1, 1, 0, 0, {}},                                                          // 0  H
    {2, 2, 1, 0, 32, {{-1, 0}}},                                                  // 1  H / #
    {2, 1, 2, -32, 0, {{0, 1}}},                                                  // 2  H#
    {3, 2, 2, -32, 32, {{-1, 0}, {-1, 1}}},                                       // 3  H. / ##
    {3, 2, 2, 32, 32, {{0, -1}, {-1, -1}}},                                       // 4  #H / #.
    {3, 2, 2, -32, 32, {{0, 1}, {-1, 1}}},                                        // 5  H# / .#
    {3, 2, 2, 32, 32, {{-1, 0}, {-1, -1}}},                                       // 6  .H / ##
    {4, 3, 1, 0, 65, {{-1, 0}, {-2, 0}}},                                         // 7  line of three, upright
    {4, 1, 3, -65, 0, {{0, 1}, {0, 2}}},                                          // 8  line of three, flat
    {5, 2, 2, -32, 32, {{0, 1}, {-1, 1}, {-1, 0}}},                               // 9  2 x 2 block
    {6, 4, 1, 0, 97.5f, {{-1, 0}, {-2, 0}, {-3, 0}}},                             // 10 line of four, upright
    {6, 1, 4, -97.5f, 0, {{0, 1}, {0, 2}, {0, 3}}},                               // 11 line of four, flat
    {7, 5, 1, 0, 130, {{-1, 0}, {-2, 0}, {-3, 0}, {-4, 0}}},                      // 12 line of five, upright
    {7, 1, 5, -130, 0, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},                         // 13 line of five, flat
    {8, 3, 3, -65, 65, {{0, 1}, {0, 2}, {-1, 2}, {-2, 2}}},                       // 14 H## / ..# / ..#
    {8, 3, 3, 65, 65, {{-1, 0}, {-2, 0}, {-2, -1}, {-2, -2}}},                    // 15 ..H / ..# / ###
    {8, 3, 3, -65, 65, {{-1, 0}, {-2, 0}, {-2, 1}, {-2, 2}}},                     // 16 H.. / #.. / ###
    {8, 3, 3, 65, 65, {{0, -1}, {0, -2}, {-1, -2}, {-2, -2}}},                    // 17 ##H / #.. / #..
    {9, 3, 3, -65, 65, {{0, 1}, {0, 2}, {-1, 2}, {-2, 2}, {-2, 1}, {-2, 0}, {-1, 0}, {-1, 1}}}, // 18 3 x 3
    {9, 2, 3, -65, 32, {{0, 1}, {0, 2}, {-1, 0}, {-1, 1}, {-1, 2}}},              // 19 2 x 3 block
    {9, 3, 2, -32, 65, {{0, 1}, {-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}}},             // 20 3 x 2 block
    {9, 2, 3, -65, 32, {{-1, 0}, {-1, 1}, {-1, 2}}},                              // 21 H.. / ###
    {9, 3, 2, -32, 65, {{0, 1}, {-1, 0}, {-2, 0}}},                               // 22 H# / #. / #.
    {9, 2, 3, -65, 32, {{0, 1}, {0, 2}, {-1, 2}}},                                // 23 H## / ..#
    {9, 3, 2, 32, 65, {{-1, 0}, {-2, 0}, {-2, -1}}},                              // 24 .H / .# / ##
    {9, 2, 3, 65, 32, {{-1, 0}, {-1, -1}, {-1, -2}}},                             // 25 ..H / ###
    {9, 3, 2, -32, 65, {{0, 1}, {-1, 1}, {-2, 1}}},                               // 26 H# / .# / .#
    {9, 2, 3, -65, 32, {{-1, 0}, {0, 1}, {0, 2}}},                                // 27 H## / #..
    {9, 3, 2, -32, 65, {{-1, 0}, {-2, 0}, {-2, 1}}},                              // 28 H. / #. / ##
    {9, 2, 3, 0, 32, {{-1, -1}, {-1, 0}, {-1, 1}}},                               // 29 .H. / ###
    {4, 3, 2, -32, 65, {{-1, 0}, {-1, 1}, {-2, 0}}},                              // 30 H. / ## / #.
    {9, 2, 3, -65, 32, {{0, 1}, {0, 2}, {-1, 1}}},                                // 31 H## / .#.
    {4, 3, 2, 32, 65, {{-1, 0}, {-1, -1}, {-2, 0}}},                              // 32 .H / ## / .#
    {9, 3, 2, -32, 65, {{-1, 0}, {-1, 1}, {-2, 1}}},                              // 33 H. / ## / .#
    {9, 2, 3, 0, 32, {{-1, -1}, {-1, 0}, {0, 1}}},                                // 34 .H# / ##.
    {9, 3, 2, 32, 65, {{-1, 0}, {-1, -1}, {-2, -1}}},                             // 35 .H / ## / #.
    {9, 2, 3, -65, 32, {{0, 1}, {-1, 1}, {-1, 2}}},                               // 36 H#. / .##
};

bool isKind(int kind)
{
    return kind >= 0 && kind < Cell::kKindCount;
}

// The kind a quarter turn makes; the kind itself for those that do not turn.
int turnedKind(int kind, bool anticlockwise)
{
    // Clockwise cycles; the anticlockwise turn walks them backwards.
    static const std::initializer_list<int> cycles[] = {
        {1, 2}, {3, 4, 5, 6}, {7, 8}, {10, 11}, {12, 13}, {14, 15, 16, 17}, {19, 20},
        {21, 22, 23, 24}, {25, 28, 27, 26}, {29, 30, 31, 32}, {33, 34}, {35, 36},
    };
    for (const auto& cycle : cycles) {
        const int* first = cycle.begin();
        const int n = static_cast<int>(cycle.size());
        // Adding n - 1 steps back by one without a negative index. Kind 3 is at index 0 of a cycle
        // of four: clockwise gives index 1, kind 4, and anticlockwise (0 + 3) % 4 = 3, kind 6. In
        // a pair both directions give the other kind.
        for (int i = 0; i < n; ++i)
            if (first[i] == kind)
                return first[(i + (anticlockwise ? n - 1 : 1)) % n];
    }
    // Reached by kinds 0, 9 and 18, which look the same after a quarter turn.
    return kind;
}

std::string frameName(int colour)
{
    char name[48];
    std::snprintf(name, sizeof name, Cell::kFrameFormat, colour);
    return name;
}

// The square of that frame; without the sheet loaded (the engine logs it), an empty sprite, so
// that the piece keeps its shape and its place.
Sprite* squareOf(const std::string& frame)
{
    Sprite* square = Sprite::createWithSpriteFrameName(frame);
    return square != nullptr ? square : Sprite::create();
}

} // namespace

// The type of the second argument picks the overload: true or false comes here, an int such as 0
// goes to the one below.
Cell* Cell::create(int kind, bool flag)
{
    Cell* cell = new Cell();
    if (cell->init(kind, flag)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

Cell* Cell::create(int kind, int fileNum)
{
    Cell* cell = new Cell();
    // initData does not touch this number, so it is still there after init.
    cell->setFileNum(fileNum);
    if (cell->init(kind, false)) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool Cell::init(int kind, bool flag)
{
    Sprite::init();
    initData(kind);
    initView(flag);
    return true;
}

void Cell::initData(int kind)
{
    setType(kind);
    // Kept apart from m_type, which a turn overwrites, so that resetCell can find the first kind
    // again.
    m_preType = kind;
    m_girdCount = 0;
    m_rotateNums = 0;
    m_colGirdsNum = 0;
    m_rowGirdsNum = 0;
}

void Cell::initView(bool /*flag*/)
{
    // This appends, so m_girds must be empty on entry; rebuild sees to that. The head is entered
    // before the table is consulted, which gives even an unknown kind one square.
    m_girds.emplace_back(0, 0);
    int colour = 1;
    if (isKind(m_type)) {
        const Kind& kind = kKinds[m_type];
        colour = kind.colour;
        m_headPosition = Vec2(kind.headX, kind.headY);
        for (const Offset& offset : kind.others)
            m_girds.emplace_back(offset.row, offset.col);
        m_colGirdsNum = kind.rows;
        m_rowGirdsNum = kind.columns;
    } else {
        log::warn("blockten", "piece kind %d is not in the table; it is drawn as a single square", m_type);
    }
    // Counted from the list, not from the box: kind 14 has a box of 3 x 3 but 5 squares, and the
    // board scores the 5.
    m_girdCount = static_cast<int>(m_girds.size());
    m_girdsHeight = 1.0f * m_colGirdsNum * kPitch;

    const std::string frame = frameName(colour);
    // Taken by reference, as the sprite has to be stored in the list itself; the board later moves
    // the squares through these pointers.
    for (Pos& pos : m_girds) {
        Sprite* square = squareOf(frame);
        // For kind 3 the head is at (-32, 32), so the square {-1, 1} goes to (-32 + 65, 32 - 65) =
        // (33, -33).
        const int dx = pos.col * static_cast<int>(kPitch);
        const int dy = pos.row * static_cast<int>(kPitch);
        square->setPosition(m_headPosition + Vec2(static_cast<float>(dx), static_cast<float>(dy)));
        square->setTag(colour);
        pos.gird = square;
        addChild(square);
    }
}

// Kind 3 with its head on (5, 2) covers (5, 2), (4, 2) and (4, 3). The sprite pointers go along so
// that the board can take the squares over. Checking the bounds is left to the caller.
std::vector<Pos> Cell::getCoodsByHeadCood(const Pos& head) const
{
    std::vector<Pos> squares;
    squares.reserve(m_girds.size());
    for (const Pos& pos : m_girds) {
        Pos square(head.row + pos.row, head.col + pos.col);
        square.gird = pos.gird;
        squares.push_back(square);
    }
    return squares;
}

std::vector<Pos> Cell::getCoodsByHeadCood(const Pos& head, int angle) const
{
    std::vector<Pos> squares;
    squares.reserve(m_girds.size());
    for (const Pos& pos : m_girds) {
        int row = pos.row;
        int col = pos.col;
        // With rows counted upwards, 90 is an anticlockwise turn about the head: {-1, 0}, below
        // it, becomes {0, 1}, to its right. Any other angle leaves the offsets alone. After a turn
        // the head need not be in the top row any more.
        switch (angle) {
        case 90: row = pos.col; col = -pos.row; break;
        case 180: row = -pos.row; col = -pos.col; break;
        case 270: row = -pos.col; col = pos.row; break;
        default: break;
        }
        Pos square(head.row + row, head.col + col);
        square.gird = pos.gird;
        squares.push_back(square);
    }
    return squares;
}

// The square is neither added to this piece nor entered in m_girds; it comes back without a
// parent, tagged with its frame number like the piece's own squares.
Sprite* Cell::createGird(int n)
{
    Sprite* square = squareOf(frameName(n));
    square->setTag(n);
    return square;
}

void Cell::rotateGird(bool anticlockwise)
{
    // An unknown kind counts as its own turn, because turnedKind knows only the table's kinds.
    // m_preType stays as it is, so resetCell undoes any number of turns.
    const int turned = isKind(m_type) ? turnedKind(m_type, anticlockwise) : m_type;
    if (turned == m_type)
        return;
    m_type = turned;
    rebuild();
}

bool Cell::isInTouch(const Vec2& point) const
{
    // The point has to be in the parent's coordinates, like getPosition. The circle follows the
    // piece's scale: at 0.5 it reaches 77.5 px, and a point exactly on the edge is outside.
    return point.distance(getPosition()) < kTouchRadius * getScale();
}

void Cell::resetCell()
{
    setLocalZOrder(0);
    m_type = m_preType;
    rebuild();
}

// The list has to be emptied along with the children: its pointers would otherwise outlive the
// squares, and initView would append to the old entries. Squares the board has taken over are no
// longer children, so they stay where they are.
void Cell::rebuild()
{
    m_rotateNums = 0;
    removeAllChildren();
    m_girds.clear();
    initView(false);
}

Cell* Cell::copySelf(bool flag) const
{
    // The copy is made from the present kind, so its own resetCell returns to the shape it was
    // copied in, not to this piece's first kind. Scale and file number are not carried over. It is
    // autoreleased and needs a parent or another owner to stay alive.
    Cell* copy = Cell::create(m_type, flag);
    if (copy == nullptr)
        return nullptr;
    copy->setPosition(getPosition());
    copy->setTag(getTag());
    copy->setLocalZOrder(getLocalZOrder());
    return copy;
}
