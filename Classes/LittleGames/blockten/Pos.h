#pragma once

namespace engine {
class Sprite;
}

// One square of the block puzzle: inside a piece, its offset from the head square (rows grow
// upward, columns to the right); on the board, its board row and column.
struct Pos {
    int row = 0;                    // offset or board row
    int col = 0;                    // offset or board column
    engine::Sprite* gird = nullptr; // the square's sprite, not owned; none until drawn

    Pos() = default;
    Pos(int r, int c) : row(r), col(c) {}

    // Adds the other's row and column into this one and takes its sprite when this has none.
    // A compound assignment, not a `+`: the sum changes the left operand.
    Pos& operator+=(const Pos& other)
    {
        row += other.row;
        col += other.col;
        if (gird == nullptr)
            gird = other.gird;
        return *this;
    }
};
