#pragma once

#include "engine/ui/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Told about taps on a table's cells and about cells that leave the view; it also hears the
// table's scrolling. Every handler defaults to nothing.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A finger went down and came up on the cell without dragging the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
    // The cell scrolled out of view and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) { (void)table; (void)cell; }
};

} // namespace engine
