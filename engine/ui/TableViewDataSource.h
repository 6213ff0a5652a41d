#pragma once

#include <sys/types.h>

#include "engine/math/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// Where a table view gets its cells. The table asks for the count and the sizes whenever it
// lays itself out, and for a cell each time one comes into view.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // The size of one cell; by default every cell has cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx)
    {
        (void)idx;
        return cellSizeForTable(table);
    }
    virtual Size cellSizeForTable(TableView* table)
    {
        (void)table;
        return Size::ZERO;
    }
    // A filled cell for the index: one from `dequeueCell` or a new one. Null leaves the
    // place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

} // namespace engine
