#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class CallFunc;
class TableViewCell;
}

class zemNodeFrame;

// The engine's table view wrapped in a node, with the data source's and delegate's questions
// turned into call actions that a screen supplies: the number of cells, a fixed cell size or a
// per-index size function, and one cell process callback that makes or refills a cell.
class zemUITableView : public engine::Node,
                       public engine::TableViewDelegate,
                       public engine::TableViewDataSource {
public:
    using CellSizeFunction = std::function<engine::Size(engine::TableView*, int)>;
    using MoveCheckFunction = engine::ScrollView::MoveCheckFunction;

    static zemUITableView* create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    using engine::Node::init;
    bool init(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    ~zemUITableView() override;

    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t index) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;

    virtual engine::CallFunc* getCellTouchCallback() { return m_cellTouchCallback.get(); }
    virtual void setCellTouchCallback(engine::CallFunc* callback);
    virtual engine::CallFunc* getCellProcessCallback() { return m_cellProcessCallback.get(); }
    virtual void setCellProcessCallback(engine::CallFunc* callback);
    virtual engine::CallFunc* getCellSizeCallback() { return m_cellSizeCallback.get(); }
    virtual void setCellSizeCallback(engine::CallFunc* callback);
    virtual engine::Vec2 getOriginContentOffset() { return m_originContentOffset; }
    virtual void setOriginContentOffset(const engine::Vec2& offset) { m_originContentOffset = offset; }

    // True scrolls horizontally, false vertically: the opposite sense of create's flag.
    void setDirection(bool horizontal);
    void setNumberOfCells(unsigned int count) { m_numberOfCells = count; }
    unsigned int getNumberOfCells() const { return m_numberOfCells; }
    void reloadData();
    engine::TableView* getTableView() const { return m_tableView; }
    void setBounceable(bool bounceable);
    // Nothing for an index at or past the number of cells.
    void updateCellAtIndex(unsigned int index);
    // Lowers the count before the table reloads, so it asks for one cell fewer.
    void removeCellAtIndex(unsigned int index);
    // For the cell process callback: a new cell for the current index.
    engine::TableViewCell* addCell();
    engine::Node* getCurrentCell() const { return m_currentCell; }
    int getCurrentIndex() const { return m_currentIndex; }
    engine::TableViewCell* getLastTouchCell() const { return m_lastTouchCell; }
    // Runs the cell process callback again on every cell in use, in ascending index order.
    void refreshTable();
    void setTabelViewNonFixCellSizeCallback(const CellSizeFunction& function) { m_cellSizeFunction = function; }
    void setMoveCheckCallback(const MoveCheckFunction& function);
    void setEnableFrame(bool enable, const char* frameImage);

private:
    void runProcess(engine::Node* cell, int index);

    engine::RefPtr<engine::CallFunc> m_cellTouchCallback;   // told of a touched cell
    engine::RefPtr<engine::CallFunc> m_cellProcessCallback; // makes or refills a cell
    engine::RefPtr<engine::CallFunc> m_cellSizeCallback;    // told of a size query, tag = index
    unsigned int m_numberOfCells = 0;
    int m_currentIndex = 0;                  // of the request being served
    engine::Size m_cellSize;                 // the fixed cell size
    engine::Size m_viewSize;
    engine::TableViewCell* m_lastTouchCell = nullptr; // the cell touched last
    engine::Vec2 m_originContentOffset;      // stored only
    engine::TableView* m_tableView = nullptr; // a child of this node
    engine::Node* m_currentCell = nullptr;   // of the request being served
    zemNodeFrame* m_frame = nullptr;         // a child behind the table, once enabled
    CellSizeFunction m_cellSizeFunction;     // per-index cell size; empty uses the fixed size
};
