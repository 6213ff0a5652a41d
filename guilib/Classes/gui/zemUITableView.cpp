/*
 * Feeds an engine table view from callbacks that a screen supplies. When the table asks
 * tableCellAtIndex for a cell, a reusable one is offered to the process callback through
 * runProcess; the callback refills it or calls addCell, and m_currentCell carries the outcome back
 * to the table. Sizes come from the size function or, without one, from the fixed cell size. Set
 * the cell count and the callbacks before reloadData, so that the table finds them when it asks.
 */
#include "gui/zemUITableView.h"

#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/ui/TableViewCell.h"
#include "gui/zemNodeFrame.h"

using namespace engine;

zemUITableView* zemUITableView::create(const Size& viewSize, const Size& cellSize, bool vertical)
{
    return createAutoreleased<zemUITableView>(viewSize, cellSize, vertical);
}

bool zemUITableView::init(const Size& viewSize, const Size& cellSize, bool vertical)
{
    if (!Node::init())
        return false;
    m_tableView = TableView::create(this, viewSize);
    if (m_tableView == nullptr)
        return false;
    m_tableView->setDirection(vertical ? ScrollView::Direction::VERTICAL : ScrollView::Direction::HORIZONTAL);
    m_tableView->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
    m_tableView->setDelegate(this);
    m_tableView->setContentOffset(Vec2::ZERO, false);
    setContentSize(viewSize);
    addChild(m_tableView);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_cellSize = cellSize;
    m_viewSize = viewSize;
    return true;
}

zemUITableView::~zemUITableView()
{
    // The table keeps plain pointers to this node as its source and delegate.
    if (m_tableView != nullptr) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void zemUITableView::setCellTouchCallback(CallFunc* callback) { m_cellTouchCallback = callback; }
void zemUITableView::setCellProcessCallback(CallFunc* callback) { m_cellProcessCallback = callback; }
void zemUITableView::setCellSizeCallback(CallFunc* callback) { m_cellSizeCallback = callback; }

// Publishes the cell and index before the callback runs, because addCell and the getters read them
// from there. Callers must have checked that a process callback is set. The cell may be null when
// there is none to reuse, and the callback is then expected to call addCell.
void zemUITableView::runProcess(Node* cell, int index)
{
    m_currentCell = cell;
    m_currentIndex = index;
    m_cellProcessCallback->setTarget(cell);
    m_cellProcessCallback->execute();
}

TableViewCell* zemUITableView::tableCellAtIndex(TableView* table, ssize_t index)
{
    TableViewCell* cell = table->dequeueCell();
    if (m_cellProcessCallback != nullptr)
        runProcess(cell, static_cast<int>(index));
    else
        m_currentCell = cell;
    // A reused cell may still have the size of the index it served before, so it is measured again
    // for this one. The callback may have replaced m_currentCell, hence the member and not the
    // local.
    if (m_cellSizeFunction && m_currentCell != nullptr)
        m_currentCell->setContentSize(m_cellSizeFunction(table, static_cast<int>(index)));
    // Without a callback, or when it made no cell, the place stays empty.
    return dynamic_cast<TableViewCell*>(m_currentCell);
}

// Meant to be called from inside the process callback, while m_currentIndex is that of the
// request. Storing the cell in m_currentCell is what hands it to tableCellAtIndex.
TableViewCell* zemUITableView::addCell()
{
    TableViewCell* cell = TableViewCell::create();
    m_currentCell = cell;
    cell->setIdx(m_currentIndex);
    cell->setContentSize(m_cellSizeFunction ? m_cellSizeFunction(m_tableView, m_currentIndex) : m_cellSize);
    return cell;
}

Size zemUITableView::tableCellSizeForIndex(TableView* table, ssize_t index)
{
    if (m_cellSizeCallback != nullptr) {
        // The callback learns the index from its tag and gives no size back. It runs before the
        // size is looked up, so a size function that it installs already counts for this query.
        m_cellSizeCallback->setTag(static_cast<int>(index));
        m_cellSizeCallback->execute();
    }
    return m_cellSizeFunction ? m_cellSizeFunction(table, static_cast<int>(index)) : m_cellSize;
}

Size zemUITableView::cellSizeForTable(TableView*) { return m_cellSize; }
ssize_t zemUITableView::numberOfCellsInTableView(TableView*) { return m_numberOfCells; }
void zemUITableView::scrollViewDidScroll(ScrollView*) {}
void zemUITableView::scrollViewDidZoom(ScrollView*) {}

void zemUITableView::tableCellTouched(TableView*, TableViewCell* cell)
{
    // Stored first, so the callback can already read it through getLastTouchCell.
    m_lastTouchCell = cell;
    if (m_cellTouchCallback != nullptr) {
        m_cellTouchCallback->setTarget(cell);
        m_cellTouchCallback->execute();
    }
}

void zemUITableView::setDirection(bool horizontal)
{
    m_tableView->setDirection(horizontal ? ScrollView::Direction::HORIZONTAL : ScrollView::Direction::VERTICAL);
}

void zemUITableView::reloadData() { m_tableView->reloadData(); }
void zemUITableView::setBounceable(bool bounceable) { m_tableView->setBounceable(bounceable); }

void zemUITableView::updateCellAtIndex(unsigned int index)
{
    if (index < m_numberOfCells)
        m_tableView->updateCellAtIndex(index);
}

void zemUITableView::removeCellAtIndex(unsigned int index)
{
    // An index past the cells would leave the count wrapped around below zero.
    if (index >= m_numberOfCells) {
        log::warn("zemUITableView", "no cell %u to remove among %u", index, m_numberOfCells);
        return;
    }
    // With 5 cells, index 4 passes the check and leaves a count of 4, while index 5 is refused.
    --m_numberOfCells;
    m_tableView->removeCellAtIndex(index);
    m_tableView->reloadData();
}

void zemUITableView::refreshTable()
{
    // A copy: the callback may change which cells are in use.
    const std::set<ssize_t> indices = m_tableView->getIndicesInUse();
    for (ssize_t index : indices) {
        TableViewCell* cell = m_tableView->cellAtIndex(index);
        // The callback has to refill the cell it is given: m_currentCell is not read back here, so
        // a cell made with addCell would not enter the table.
        if (m_cellProcessCallback != nullptr)
            runProcess(cell, static_cast<int>(index));
    }
}

void zemUITableView::setMoveCheckCallback(const MoveCheckFunction& function)
{
    m_tableView->setMoveCheckFunction(function);
}

void zemUITableView::setEnableFrame(bool enable, const char* frameImage)
{
    // The frame is built once; later calls, and those with false, change nothing.
    if (m_frame != nullptr || !enable)
        return;
    // A 400 by 300 view with 100 by 80 cells gives a frame of 415 by 312, placed at (200.5, 152).
    const Size size(m_viewSize.width + 0.15f * m_cellSize.width, m_viewSize.height + 0.15f * m_cellSize.height);
    m_frame = zemNodeFrame::create(size, frameImage, nullptr);
    m_frame->setPosition(size.width / 2 - 0.07f * m_cellSize.width, size.height / 2 - 0.05f * m_cellSize.height);
    addChild(m_frame, -10);
}
