#pragma once

#include <set>
#include <sys/types.h>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view of cells that a data source provides. Only the cells in view exist; a cell
// that scrolls out is recycled and handed back through `dequeueCell` for the next one.
//
// Vertical tables fill from the top (index 0 at the top) or from the bottom; horizontal
// tables fill from the left.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TOP_DOWN, BOTTOM_UP };

    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    ~TableView() override;

    // Neither is retained.
    void setDataSource(TableViewDataSource* dataSource) { _dataSource = dataSource; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    // Also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return _tableViewDelegate; }

    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return _vordering; }

    // Recycles every cell, asks the data source again and fills the view.
    void reloadData();
    // Asks the data source again for the cell at the index (when it is in view).
    void updateCellAtIndex(ssize_t idx);
    // The data source already holds the new item at the index: cells from there on move
    // one place along and the new cell comes in.
    void insertCellAtIndex(ssize_t idx);
    // The data source has already dropped the item at the index: its cell is recycled and
    // the later cells move one place back.
    void removeCellAtIndex(ssize_t idx);
    // The cell in use at the index, or null.
    TableViewCell* cellAtIndex(ssize_t idx) const;
    // A recycled cell to refill, or null when the queue is empty.
    TableViewCell* dequeueCell();
    // The indices of the cells in use, in ascending order.
    const std::set<ssize_t>& getIndicesInUse() const { return _indices; }
    // The cells in use, in no particular order.
    const RefVector<TableViewCell*>& getCellsInUse() const { return _cellsUsed; }

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    TableView() = default;

protected:
    void onContentOffsetChanged() override;
    // A row per notch: the cells' mean length, never more than the view.
    float wheelStep(bool horizontal) const override;

private:
    ssize_t numberOfCells();
    void updateCellPositions();
    void updateContentSize();
    // The index of the cell under a point of the container, or -1.
    ssize_t indexFromOffset(const Vec2& containerPoint) const;
    Vec2 offsetFromIndex(ssize_t idx) const;
    void layoutVisibleCells();
    void placeCell(ssize_t idx, TableViewCell* cell);
    void addCellIfNecessary(TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    void shiftIndices(ssize_t from, ssize_t by);
    void relayoutCellsInUse();
    void unhighlightTouchedCell();

    TableViewDataSource* _dataSource = nullptr;     // not owned
    TableViewDelegate* _tableViewDelegate = nullptr; // not owned
    VerticalFillOrder _vordering = VerticalFillOrder::TOP_DOWN;
    // Where each cell starts along the scrolling axis, measured from the first cell's edge;
    // one more entry than cells, the last being the total length.
    std::vector<float> _cellsPositions;
    std::set<ssize_t> _indices;                     // indices of _cellsUsed
    RefVector<TableViewCell*> _cellsUsed;
    RefVector<TableViewCell*> _cellsFreed;
    TableViewCell* _touchedCell = nullptr;          // held by _cellsUsed while set
    Direction _oldDirection = Direction::NONE;      // the direction of the last layout
    bool _inLayout = false;                         // guards against re-entrant layout
};

} // namespace engine
