/*
 * Keeps just enough cells alive to cover the view. Cell lengths from the data source are summed
 * into _cellsPositions, which sizes the container and maps between indices, points and offsets.
 * Each change of offset reaches onContentOffsetChanged, which recycles the cells that left the
 * visible stretch and asks the data source for those that entered it. _cellsUsed and _indices
 * describe the same cells and change together, while recycled cells wait in _cellsFreed for
 * dequeueCell. Measuring comes before filling, so a new table needs reloadData before it can show
 * anything.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container)
{
    auto* table = new TableView();
    if (table->initWithViewSize(viewSize, container)) {
        table->setDataSource(dataSource);
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& viewSize, Node* container)
{
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    setDirection(Direction::VERTICAL);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    _tableViewDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order)
{
    // With no cells in use the new order simply waits for the next layout. Otherwise the reload
    // also scrolls back to the first cell.
    if (_vordering == order)
        return;
    _vordering = order;
    if (!_cellsUsed.empty())
        reloadData();
}

ssize_t TableView::numberOfCells()
{
    if (!_dataSource)
        return 0;
    // A negative count is treated as zero, which keeps the n + 1 entries of updateCellPositions at
    // one or more.
    return std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this));
}

// ---- layout ----

void TableView::reloadData()
{
    // A reload starts again from the first cell, as a new table would.
    _oldDirection = Direction::NONE;
    unhighlightTouchedCell();
    // Loops over a copy, because moveCellOutOfSight erases from _cellsUsed.
    RefVector<TableViewCell*> used(_cellsUsed);
    for (TableViewCell* cell : used)
        moveCellOutOfSight(cell);
    _cellsUsed.clear();
    _indices.clear();
    updateCellPositions();
    updateContentSize();
    if (numberOfCells() > 0)
        onContentOffsetChanged();
}

void TableView::updateCellPositions()
{
    ssize_t n = numberOfCells();
    // Lengths 40, 60 and 50 give 0, 40, 100, 150: cell i spans entries i to i + 1.
    _cellsPositions.assign(static_cast<size_t>(n) + 1, 0.0f);
    bool horizontal = _direction == Direction::HORIZONTAL;
    for (ssize_t i = 0; i < n; ++i) {
        Size size = _dataSource->tableCellSizeForIndex(this, i);
        // Zero must stay the first argument of the max below: a comparison with NaN is false, so
        // std::max then returns its first argument.
        float length = horizontal ? size.width : size.height;
        // A negative or undefined size would fold cells over each other; it counts as empty.
        _cellsPositions[i + 1] = _cellsPositions[i] + std::max(0.0f, length);
    }
}

void TableView::updateContentSize()
{
    float total = _cellsPositions.empty() ? 0.0f : _cellsPositions.back();
    if (_direction == Direction::HORIZONTAL)
        setContentSize(Size(total, _viewSize.height));
    else
        setContentSize(Size(_viewSize.width, total));

    // True after a reload or a change of direction. Inserting or removing a cell skips this and
    // does not jump to the first cell. The container must have its new size by now, since the
    // offset range depends on it.
    if (_oldDirection != _direction) {
        // Show the first cell.
        if (_direction == Direction::HORIZONTAL)
            setContentOffset(Vec2::ZERO);
        else if (_vordering == VerticalFillOrder::TOP_DOWN)
            setContentOffset(Vec2(0.0f, minContainerOffset().y));
        else
            setContentOffset(Vec2(0.0f, maxContainerOffset().y));
        _oldDirection = _direction;
    }
}

// Measures the point from the first cell's edge, then finds the first start beyond it; the cell
// before that one holds the point. With starts 0, 40, 100 and total 150, a point at 40 finds 100
// and yields index 1. Of cells that share a start, the last one wins, so an empty cell is never
// hit.
ssize_t TableView::indexFromOffset(const Vec2& containerPoint) const
{
    if (_cellsPositions.size() < 2)
        return -1;
    float total = _cellsPositions.back();
    float along;
    if (_direction == Direction::HORIZONTAL)
        along = containerPoint.x;
    else if (_vordering == VerticalFillOrder::TOP_DOWN)
        along = getContentSize().height - containerPoint.y;
    else
        along = containerPoint.y;
    if (along < 0.0f || along >= total)
        return -1;
    auto it = std::upper_bound(_cellsPositions.begin(), _cellsPositions.end(), along);
    return static_cast<ssize_t>(it - _cellsPositions.begin()) - 1;
}

Vec2 TableView::offsetFromIndex(ssize_t idx) const
{
    if (idx < 0 || static_cast<size_t>(idx) + 1 >= _cellsPositions.size())
        return Vec2::ZERO;
    if (_direction == Direction::HORIZONTAL)
        return Vec2(_cellsPositions[idx], 0.0f);
    // Y grows upwards and cells are anchored at their bottom left, so a top-down cell is placed by
    // its far edge. In content 150 high, a cell spanning 40 to 100 sits at y = 50.
    if (_vordering == VerticalFillOrder::TOP_DOWN)
        return Vec2(0.0f, getContentSize().height - _cellsPositions[idx + 1]);
    return Vec2(0.0f, _cellsPositions[idx]);
}

void TableView::layoutVisibleCells()
{
    // The data source may have grown since the last measuring; only cells with a known position
    // are laid out.
    ssize_t n = std::min<ssize_t>(numberOfCells(), static_cast<ssize_t>(_cellsPositions.size()) - 1);
    float total = n > 0 ? _cellsPositions[n] : 0.0f;

    // The stretch of the scrolling axis that the view shows, measured from the first cell.
    Vec2 offset = getContentOffset();
    float from, to;
    if (_direction == Direction::HORIZONTAL) {
        from = -offset.x;
        to = from + _viewSize.width;
    } else if (_vordering == VerticalFillOrder::TOP_DOWN) {
        to = getContentSize().height + offset.y;
        from = to - _viewSize.height;
    } else {
        from = -offset.y;
        to = from + _viewSize.height;
    }

    // This empty range stays when no cell is in view, so every cell in use is recycled and none is
    // requested.
    ssize_t start = 0, end = -1;
    if (n > 0 && to > 0.0f && from < total) {
        // Takes the last cell starting at or before `from` up to the last one starting before
        // `to`. With positions 0, 40, 100, 150, a view 100 high and a top-down offset of -50, the
        // stretch is 0 to 100: start is 0 and end is 1, as cell 2 only touches the edge. The
        // clamps cover content dragged past an end.
        auto first = std::upper_bound(_cellsPositions.begin(), _cellsPositions.begin() + n + 1, from);
        auto last = std::lower_bound(_cellsPositions.begin(), _cellsPositions.begin() + n + 1, to);
        start = std::max<ssize_t>(0, (first - _cellsPositions.begin()) - 1);
        end = std::min<ssize_t>(n - 1, (last - _cellsPositions.begin()) - 1);
    }

    // Recycling precedes filling so that dequeueCell can supply these cells to the loop below.
    RefVector<TableViewCell*> used(_cellsUsed);
    for (TableViewCell* cell : used)
        if (cell->getIdx() < start || cell->getIdx() > end)
            moveCellOutOfSight(cell);
    for (ssize_t i = start; i <= end; ++i)
        if (_indices.count(i) == 0)
            updateCellAtIndex(i);
}

void TableView::placeCell(ssize_t idx, TableViewCell* cell)
{
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    cell->setPosition(offsetFromIndex(idx));
    // Cells draw in index order, whatever order they scrolled into view in: what a cell draws
    // past its edge (a card's shadow) then lies under its neighbour as on the first fill.
    const int drawOrder = static_cast<int>(std::min<ssize_t>(idx, std::numeric_limits<int>::max()));
    if (cell->getLocalZOrder() != drawOrder)
        cell->setLocalZOrder(drawOrder);
}

// The cell needs its index first, as _indices records it here; placeCell therefore runs before
// this.
void TableView::addCellIfNecessary(TableViewCell* cell)
{
    if (cell->getParent() != _container) {
        if (cell->getParent())
            cell->removeFromParentAndCleanup(false);
        _container->addChild(cell);
    }
    _cellsUsed.pushBack(cell);
    _indices.insert(cell->getIdx());
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    if (cell == _touchedCell)
        unhighlightTouchedCell();
    // The delegate hears of it while the cell still has its index and parent.
    if (_tableViewDelegate)
        _tableViewDelegate->tableCellWillRecycle(this, cell);
    // Holds the cell while it leaves the lists and the container.
    cell->retain();
    _cellsFreed.pushBack(cell);
    _cellsUsed.eraseObject(cell);
    // Must precede reset, which forgets the index. A stale entry would make layoutVisibleCells
    // treat the place as filled.
    _indices.erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == _container)
        _container->removeChild(cell, true);
    cell->release();
}

void TableView::shiftIndices(ssize_t from, ssize_t by)
{
    // Rebuilt from the cells, since old and new indices overlap during a shift. Inserting at 1
    // turns 0, 1, 2 into 0, 2, 3 and leaves 1 to be filled.
    _indices.clear();
    for (TableViewCell* cell : _cellsUsed) {
        if (cell->getIdx() >= from)
            cell->setIdx(cell->getIdx() + by);
        _indices.insert(cell->getIdx());
    }
}

// Every cell in use is placed again, even those before the change: top-down positions count from
// the bottom of the content, so a new height moves them all.
void TableView::relayoutCellsInUse()
{
    updateCellPositions();
    updateContentSize();
    for (TableViewCell* cell : _cellsUsed)
        placeCell(cell->getIdx(), cell);
    layoutVisibleCells();
}

// ---- cells ----

void TableView::updateCellAtIndex(ssize_t idx)
{
    if (!_dataSource || idx < 0 || idx >= numberOfCells())
        return;
    if (static_cast<size_t>(idx) + 1 >= _cellsPositions.size()) {
        log::warn("ui", "TableView: cell %zd asked for before reloadData", idx);
        return;
    }
    // The old cell is queued before the data source is asked, so it can be refilled for the same
    // index.
    if (TableViewCell* old = cellAtIndex(idx))
        moveCellOutOfSight(old);
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, idx);
    // The index stays out of _indices, so the next layout that shows this place asks again.
    if (!cell)
        return;
    if (_cellsUsed.contains(cell)) {
        // A data source that hands out a cell still in use elsewhere moves it here.
        _indices.erase(cell->getIdx());
        cell->retain();
        _cellsUsed.eraseObject(cell);
        cell->autorelease();
    }
    // A cell may not be in use and queued at once, or dequeueCell would hand it out while it is
    // showing.
    _cellsFreed.eraseObject(cell);
    placeCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::insertCellAtIndex(ssize_t idx)
{
    // The count already includes the new item: appending to three cells means index 3 with a count
    // of 4.
    if (idx < 0 || idx >= numberOfCells())
        return;
    shiftIndices(idx, 1);
    relayoutCellsInUse();
}

void TableView::removeCellAtIndex(ssize_t idx)
{
    // The item is gone from the data source already, so the old last index is one past the count.
    if (idx < 0 || idx > numberOfCells())
        return;
    // Goes before the shift, which gives the next cell this index.
    if (TableViewCell* cell = cellAtIndex(idx))
        moveCellOutOfSight(cell);
    shiftIndices(idx + 1, -1);
    relayoutCellsInUse();
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) const
{
    // Also answers null for the -1 that indexFromOffset returns when no cell is hit.
    if (_indices.count(idx) == 0)
        return nullptr;
    for (TableViewCell* cell : _cellsUsed)
        if (cell->getIdx() == idx)
            return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFreed.empty())
        return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    // Keeps the cell alive after the queue lets go, until the autorelease pool drains; the caller
    // must add or retain it by then.
    cell->retain();
    cell->autorelease();
    _cellsFreed.erase(0);
    return cell;
}

void TableView::onContentOffsetChanged()
{
    // An offset change made during a layout, by the data source for instance, starts no nested
    // layout but is still reported.
    if (!_inLayout) {
        _inLayout = true;
        layoutVisibleCells();
        _inLayout = false;
    }
    ScrollView::onContentOffsetChanged();
}

float TableView::wheelStep(bool horizontal) const
{
    const size_t cells = _cellsPositions.empty() ? 0 : _cellsPositions.size() - 1;
    const float view = horizontal ? _viewSize.width : _viewSize.height;
    // Without cells, or with a total that is zero or undefined, there is no mean length to use.
    // Otherwise a total of 150 over three cells gives a step of 50.
    if (cells == 0 || !(_cellsPositions.back() > 0.0f))
        return ScrollView::wheelStep(horizontal);
    return std::min(_cellsPositions.back() / float(cells), view);
}

// ---- touch ----

void TableView::unhighlightTouchedCell()
{
    TableViewCell* cell = _touchedCell;
    // Cleared before the call, so a handler that reloads the table does not trigger a second
    // unhighlight.
    _touchedCell = nullptr;
    if (cell && _tableViewDelegate)
        _tableViewDelegate->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    if (!ScrollView::onTouchBegan(touch, event))
        return false;
    ssize_t idx = indexFromOffset(_container->convertToNodeSpace(touch->getLocation()));
    if (TableViewCell* cell = cellAtIndex(idx)) {
        _touchedCell = cell;
        if (_tableViewDelegate)
            _tableViewDelegate->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    // The base goes first so that isTouchMoved takes this move into account.
    ScrollView::onTouchMoved(touch, event);
    if (_touchedCell && isTouchMoved())
        unhighlightTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    // A cell still set here means the touch never became a drag. The base call comes last because
    // this test needs _touchId to name the finger.
    if (touch && touch->getId() == _touchId && _touchedCell) {
        TableViewCell* cell = _touchedCell;
        // The handlers may recycle the cell, for instance by reloading; this keeps the pointer
        // valid until they return.
        cell->retain();
        unhighlightTouchedCell();
        Vec2 local = convertToNodeSpace(touch->getLocation());
        // The finger must lift inside the view, though not necessarily over the same cell.
        if (Rect(Vec2::ZERO, _viewSize).containsPoint(local) && _tableViewDelegate)
            _tableViewDelegate->tableCellTouched(this, cell);
        cell->release();
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    if (touch && touch->getId() == _touchId)
        unhighlightTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

} // namespace engine
