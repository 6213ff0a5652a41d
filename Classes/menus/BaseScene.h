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
    void addTable(const engine::Size& view, const engine::Size& cell, float top, unsigned int cells);
    void addBackButton();
    // A new row in a new cell of the table, standing on the cell's bottom edge, found by its name.
    static void addRow(engine::Node* cell, engine::Node* row);

    TopLayer* m_topLayer = nullptr;        // child
    zemUITableView* m_tableView = nullptr; // child
};
