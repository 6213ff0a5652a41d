#pragma once

#include "LittleGames/merge/NumberTiled.h"
#include "LittleGames/merge/Two.h"

// How the tests set a board up on purpose; the game itself never needs to.
struct TwoTestAccess {
    // Empties the board and lays the values out, rows from the bottom; 0 leaves a cell empty.
    // The can-move flags are recomputed.
    static void setBoard(Two* game, const int values[Two::kSize][Two::kSize])
    {
        for (NumberTiled* tile : game->m_tiles)
            tile->removeFromParent();
        game->m_tiles.clear();
        for (int row = 0; row < Two::kSize; ++row)
            for (int column = 0; column < Two::kSize; ++column) {
                game->m_cells[row][column] = 0;
                if (values[row][column] == 0)
                    continue;
                NumberTiled* tile = NumberTiled::create();
                tile->setNumber(values[row][column]);
                game->placeTile(tile, row, column);
            }
        game->judgeMove();
    }
};
