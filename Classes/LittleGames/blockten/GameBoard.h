#pragma once

#include <optional>
#include <vector>

#include "LittleGames/blockten/Pos.h"
#include "engine/nodes/Sprite.h"

class BlockTenGameLayer;
class Cell;

// Orders squares by row, then column.
bool comparer_row(const Pos& a, const Pos& b);
// Orders squares by column, then row.
bool comparer_col(const Pos& a, const Pos& b);

// The 10 x 10 board of the block puzzle: it accepts or refuses a dropped piece, clears every
// full row and column with a shrinking wave, scores the move, praises three lines or more,
// asks the tray to refill and ends the game when no piece in the tray fits. Its parent is the
// game layer. Row 0 is the bottom row, column 0 the leftmost.
class GameBoard : public engine::Sprite {
public:
    static constexpr int kLines = 10;       // rows and columns
    static constexpr float kPitch = 65.0f;  // px between square centres
    static constexpr float kCentre = 31.0f; // px from a square's corner to its centre
    static constexpr float kPlaceDuration = 0.1f;
    static constexpr float kAfterAddDelay = 0.1f;
    static constexpr float kWaveStep = 0.06f;   // s between squares of a clearing wave
    static constexpr float kRowShrink = 0.15f;
    static constexpr float kColShrink = 0.1f;
    static constexpr int kRewardZOrder = 500;

    static GameBoard* create(const std::string& file);

    bool init() override;
    void initData();
    void initView();

    engine::Vec2 getPositionByRowCol(int row, int col) const;
    Pos getRowColByPosition(const engine::Vec2& point) const;
    bool canClearGird(int row, int col) const;
    bool canClearRow(int row) const;
    bool canClearCol(int col) const;
    // Frees the table entry; the sprite's own clearing action removes the sprite.
    void resetGirdsAndClearStones(int row, int col);
    int getMaxRow_continuousBlank() const;
    int getMaxCol_continuousBlank() const;
    // True when the list is not empty and lies on free squares of the board.
    bool isBoardEmptyFor(const std::vector<Pos>& squares) const;
    bool testCanPlayCell(Cell* piece, int maxRowRun, int maxColRun) const;
    bool testCanPlay_erraticCell(Cell* piece, int height) const;
    // Whether at least one piece of the tray fits somewhere.
    bool testHasLoactionToPlayCells() const;
    // Whether every piece of the tray fits somewhere, each on its own.
    bool testCanAllCellsPlaced() const;
    // The drop: true when the piece was placed and its squares taken over.
    bool addCell(Cell* piece);
    void afterAddCell(float dt);
    void clearRow(const std::vector<Pos>& run);
    void clearCol(const std::vector<Pos>& run);
    void playRewardEffect(int lines);
    void clearCellByTag(engine::Sprite* square, int row, int col, float delay);
    void debugBoardGirds();

    virtual bool getIsPopingFlash() const { return m_isPopingFlash; }
    virtual void setIsPopingFlash(bool busy) { m_isPopingFlash = busy; }

    const std::vector<Pos>& getPlacedGirds() const { return m_placedGirds; }
    int getHeldScore() const { return m_heldScore; }

private:
    friend struct GameBoardTestAccess; // defined by the tests, which lay boards out on purpose

    BlockTenGameLayer* gameLayer() const;
    static bool onBoard(int row, int col) { return row >= 0 && row < kLines && col >= 0 && col < kLines; }
    // Runs the squares of one side of a cleared line: `first` is the square next to the
    // placed piece, the wave goes outward by `stepOut`.
    void shrinkOutward(int line, bool isRow, int first, int stepOut, bool lift);
    // Square `i` of a row (`isRow`) or a column of the board.
    engine::Sprite* const& lineGird(int line, bool isRow, int i) const;
    engine::Sprite*& lineGird(int line, bool isRow, int i);
    bool isLineFull(int line, bool isRow) const;
    int longestBlankRun(bool isRow) const;
    void clearLine(const std::vector<Pos>& run, bool isRow);
    // Whether the tray holds a piece that fits somewhere (`fits`) or one that does not; no
    // answer without a tray.
    std::optional<bool> trayHasPieceThatFits(bool fits) const;

    std::vector<Pos> m_placedGirds;                         // squares of the piece dropped last, head first
    engine::Sprite* m_boardGirds[kLines][kLines] = {};      // [row][col]; children of the board, or free
    bool m_isPopingFlash = false;                           // a placement is being settled; the tray waits
    int m_heldScore = 0;                                    // square count credited by the delayed step
};
