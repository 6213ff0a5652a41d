#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/RefVector.h"
#include "tiles/BlockRow.h"

namespace engine {
class Node;
}

// How the song field and the lightning field turn the current song into rows, one rule for
// both: each song tile makes one row (a long note one tall tile, two short notes side by side
// two columns apart), a rest leaves a gap of its height, and a field that loops starts the
// song again where it ends or runs dry. The rows, the row counter and the height of the next
// row stay the field's own; the builder moves them.
//
// Filling stops when the song gives nothing more: on a field that does not loop, at once; on
// one that loops, when a whole pass of the song made no row (only rests, or a first period
// whose main voice is empty), since every further pass would make none either.
class SongRowBuilder {
public:
    // What one song tile gave.
    enum class Step {
        Row, // a row of tiles, now the field's last
        Gap, // a rest: the next row goes higher by its length
        Dry, // no tile: the song ended or holds no further main note
    };

    // The field's own steps the rule calls.
    struct Hooks {
        std::function<int(const std::string&)> columnFor; // the column of a tile of that note
        std::function<void(int)> markColumn;               // a column the new row occupies
        std::function<void(BlockNode*)> wireTile;          // the tile's callbacks to the field
        std::function<void()> onSongLooped;                // a looping field began the song again
    };

    // The field's state, which the builder moves on: the field itself (the rows' parent), its
    // list of rows, the index of the next row, the height of the next row, and its unit sizes.
    struct FieldState {
        engine::Node* field;
        engine::RefVector<BlockRow*>* rows;
        int* rowCounter;
        float* nextRowPosition;
        const float* unitWidth;
        const float* unitHeight;
        int columns;
    };

    SongRowBuilder(const FieldState& state, Hooks hooks) : m_state(state), m_hooks(std::move(hooks)) {}

    // Whether the song starts again at its end, as the endless and the lightning fields do.
    void setLoops(bool loops) { m_loops = loops; }
    bool getLoops() const { return m_loops; }

    // The rows, gaps and restarts of the next song tile.
    Step addSongTile();
    // Adds rows until the field holds `wanted`, or the song gives nothing more. False when it
    // stopped short.
    bool fillRows(size_t wanted);

private:
    // The end of one pass of the song on a looping field: it starts again. False when the pass
    // made no row.
    bool loopSong();

    FieldState m_state;
    Hooks m_hooks;
    bool m_loops = false;
    bool m_rowInPass = false;  // a row was made since the song last started
    bool m_emptyPass = false;  // the last pass ended without a row
};
