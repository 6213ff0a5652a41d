#pragma once

#include <cstdio>

#include "LittleGames/blockten/Cell.h"
#include "LittleGames/blockten/GameBoard.h"
#include "engine/nodes/Sprite.h"

// What the tests and benchmarks read of a board and how they lay one out on purpose; the game
// itself never needs either.
struct GameBoardTestAccess {
    // The square sprite on the board square, or null when it is free.
    static engine::Sprite* gird(const GameBoard* board, int row, int col)
    {
        return GameBoard::onBoard(row, col) ? board->m_boardGirds[row][col] : nullptr;
    }

    // Puts a square of the colour on a free board square.
    static void fillGird(GameBoard* board, int row, int col, int colour)
    {
        if (!GameBoard::onBoard(row, col) || board->m_boardGirds[row][col] != nullptr)
            return;
        char name[48];
        std::snprintf(name, sizeof name, Cell::kFrameFormat, colour);
        engine::Sprite* square = engine::Sprite::createWithSpriteFrameName(name);
        if (square == nullptr)
            square = engine::Sprite::create();
        square->setTag(colour);
        square->setPosition(board->getPositionByRowCol(row, col));
        board->addChild(square);
        board->m_boardGirds[row][col] = square;
    }
};
