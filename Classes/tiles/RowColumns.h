#pragma once

#include <string>
#include <vector>

// The columns the row placed last occupies, and the column of the next row's tile: the note's
// own column (a column per note name, round the field), else the next one to the right that
// the last row left free. Every tile field places its rows by this one rule.
class RowColumns {
public:
    explicit RowColumns(int columns) : m_taken(static_cast<size_t>(columns > 0 ? columns : 1), false) {}

    // The column for a tile of that note (a random one for a note without a name), free in the
    // last row and, with `avoidOpposite`, two columns away from every taken one too, when there
    // is such a column. Clears the marks: the tile's row is the next last row.
    int next(const std::string& note, bool avoidOpposite);
    // A column the new row occupies; one outside the field is ignored.
    void mark(int column);
    bool isMarked(int column) const;

private:
    std::vector<bool> m_taken; // one per column
};
