#pragma once

#include "engine/scene/Node.h"

class zemUILabel;

// One tile of the number-merging puzzle: a coloured square with its value on it. It draws its
// starting value, places and slides itself, and doubles when another tile merges into it; the
// board decides which tile goes where and when tiles merge.
class NumberTiled : public engine::Node {
public:
    static constexpr int kSquareTag = 101;
    static constexpr int kLabelTag = 102;
    static constexpr float kPitch = 90.0f;       // px between cells, both axes
    static constexpr float kOffset = 14.0f;      // px from the container's corner to cell (0, 0)
    static constexpr float kStepDuration = 0.1f; // s for one cell of a slide
    static constexpr float kSmallLabelScale = 1.2f;
    static constexpr float kLargeLabelScale = 0.85f;

    static NumberTiled* create();

    bool init() override;

    // Records the cell and places the tile there on the next action step.
    void moveTo(int row, int column);
    // Records the cell just entered and slides one step of (dx, dy) cells; the steps of one
    // swipe run at once and add up.
    void moveBy(int row, int column, int dx, int dy);
    // Doubles the value, with the merge sound, the new picture and a bump of the merge counter.
    void doubleNumber();

    // The cell's place in the tile container.
    static engine::Vec2 positionOf(int row, int column);

    int getRow() const { return m_row; }
    int getColumn() const { return m_column; }
    int getNumber() const { return m_number; }
    bool getCanMerge() const { return m_canMerge; }
    void setCanMerge(bool canMerge) { m_canMerge = canMerge; }
    zemUILabel* getNumberLabel() const { return m_numberLabel; }
    // Shows a value that was not reached by doubling: a board laid out on purpose.
    void setNumber(int value);

private:
    // The square's picture and the label's scale for the value; values past the table keep
    // what they have.
    void updateLook();

    int m_row = 0;                       // board row last sent to, 0 the bottom
    int m_column = 0;                    // board column last sent to, 0 the left
    int m_number = 2;                    // 2, 4, 8 and so on
    bool m_canMerge = true;              // may still merge in the current swipe
    zemUILabel* m_numberLabel = nullptr; // child of the square
};
