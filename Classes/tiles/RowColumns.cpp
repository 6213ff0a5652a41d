/*
 * Picks a column for a new row from the marks the previous row left, then wipes them so that the
 * caller can mark what the new row takes.
 */
#include "tiles/RowColumns.h"

#include <algorithm>

#include "data/SongManager.h"
#include "engine/platform/Random.h"

int RowColumns::next(const std::string& note, bool avoidOpposite)
{
    const int columns = static_cast<int>(m_taken.size());
    const int first = note.empty() ? static_cast<int>(engine::Random::randomInt() % columns)
                                   : (SongManager::getInstance()->getNoteIndex(note) + 1) % columns;
    // With four columns, a note index of 5 gives (5 + 1) % 4 = 2. If 2 is refused, 3, 0 and 1 are
    // tried in turn; if they fail too, 2 stands.
    int chosen = first;
    for (int k = 0; k < columns; ++k) {
        const int column = (first + k) % columns;
        if (isMarked(column))
            continue;
        if (avoidOpposite && isMarked((column + 2) % columns))
            continue;
        chosen = column;
        break;
    }
    std::fill(m_taken.begin(), m_taken.end(), false);
    return chosen;
}

void RowColumns::mark(int column)
{
    if (column >= 0 && column < static_cast<int>(m_taken.size()))
        m_taken[static_cast<size_t>(column)] = true;
}

bool RowColumns::isMarked(int column) const
{
    return column >= 0 && column < static_cast<int>(m_taken.size()) && m_taken[static_cast<size_t>(column)];
}
