#pragma once

#include "common/CSceneEx.h"
#include "engine/math/Size.h"

namespace engine {
class Node;
class Ref;
}
class TopLayer;
class zemUITableView;

// The base of the instrument and language screens: CSceneEx's keys and listeners, and the steps
// both list screens take alike (the home background, the top bar, the table of rows and the back
// bar). Each screen keeps its own sizes, rows and decorations.
class BaseScene : public CSceneEx {
public:
    // The back bar's height, in shares of the window's height.
    static constexpr float kBackBarShare = 0.13f;

    BaseScene();

    // Fills or refreshes the table's current cell.
    virtual void _cellProcess(zemUITableView* tableView) = 0;
    void onBackCallback(engine::Ref* sender);

    zemUITableView* getTableView() const { return m_tableView; }

protected:
    void addBackground();
    // The top bar at the top of the screen; returns the height left below it.
    float addTopLayer();
    // The table of `cells` rows, its top edge at `top`, centred; each cell is made by _cellProcess.
    // An empty spacer as tall as the back bar follows the last row, so that the list can scroll
    // its last row clear of the bar that lies over the bottom of the table.
    void addTable(const engine::Size& view, const engine::Size& cell, float top, unsigned int cells);
    void addBackButton();
    // A new row in a new cell of the table, standing on the cell's bottom edge, found by its name.
    static void addRow(engine::Node* cell, engine::Node* row);
    // The cell for the table's current request when it asks for a row: a new cell, or the reused
    // one when it holds no row (a spacer's, or one whose row could not be built); null when the
    // reused cell holds a row to rebind.
    static engine::Node* cellForNewRow(zemUITableView* tableView);

    TopLayer* m_topLayer = nullptr;        // child
    zemUITableView* m_tableView = nullptr; // child

private:
    void processCell(zemUITableView* tableView, unsigned int rows);
};
