#pragma once

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view. The table places it and sets its index; a cell that
// scrolls out is reset and kept for reuse.
class TableViewCell : public Node {
public:
    static constexpr ssize_t INVALID_INDEX = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return _idx; }
    void setIdx(ssize_t idx) { _idx = idx; }
    // Forgets the index; called when the cell goes back to the reuse queue.
    virtual void reset() { _idx = INVALID_INDEX; }

    TableViewCell() = default;

private:
    ssize_t _idx = INVALID_INDEX;
};

} // namespace engine
