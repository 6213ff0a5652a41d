/*
 * Checks how a table view recycles cells, lays them out, keeps their indices in step with its
 * data, and answers taps, drags and wheel turns. One Rows object is both data source and delegate:
 * it supplies the sizes, the count and the cells, and logs the calls it gets. Tests change its
 * count or cell size first and then tell the table, through reloadData or an insert or remove
 * call. The fixture compares the cells in use with the container's children and with the rows that
 * plain geometry says are visible.
 */
#include <algorithm>
#include <set>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "tests/support/EngineTest.h"

using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Vec2;
using uitest::Finger;

namespace {

// Rows of a fixed size; counts what the table asks for.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return cellSize; }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }
    // Asks the table for a recycled cell first and makes one only when there is none, so each
    // request raises either reused or created. It sets no index on the cell; the table gives it
    // one.
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override
    {
        asked.push_back(idx);
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            // A cell handed out again must have lost its old index and parent, as it may now serve
            // another row.
            EXPECT_EQ(cell->getIdx(), TableViewCell::INVALID_INDEX) << "a recycled cell is reset";
            EXPECT_EQ(cell->getParent(), nullptr);
        } else {
            cell = TableViewCell::create();
            cell->setContentSize(cellSize);
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { events.push_back(+cell->getIdx()); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { events.push_back(kUnhighlight + cell->getIdx()); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }

    // Added to the index when a highlight ends, so both kinds of event share one list and keep
    // their order: row 1 gives 1, then 1001. It must stay above the largest row index used here.
    static constexpr ssize_t kUnhighlight = 1000;
    Size cellSize{300, 50};
    ssize_t count = 100;
    std::vector<ssize_t> asked;
    std::vector<ssize_t> touched;
    std::vector<ssize_t> events;
    int created = 0, reused = 0, recycled = 0;
};

class TableViewTest : public enginetest::EngineTest {
protected:
    // The table comes back before any reloadData, so a test can still place it or change the rows,
    // and then loads it itself.
    TableView* makeTable(Size view = Size(300, 200))
    {
        scene = runScene();
        TableView* table = TableView::create(&rows, view);
        table->setDelegate(&rows);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TOP_DOWN);
        scene->addChild(table);
        return table;
    }
    // The cells in use must be exactly the container's children and the index set.
    static void expectConsistent(TableView* table)
    {
        const auto& indices = table->getIndicesInUse();
        // A set hides two cells with the same index, so the lookup of each cell and the count of
        // children below are needed to catch such a pair.
        std::set<ssize_t> fromCells;
        for (TableViewCell* cell : table->getCellsInUse()) {
            fromCells.insert(cell->getIdx());
            EXPECT_EQ(cell->getParent(), table->getContainer());
            EXPECT_EQ(table->cellAtIndex(cell->getIdx()), cell);
        }
        EXPECT_EQ(fromCells, indices);
        EXPECT_EQ(table->getContainer()->getChildrenCount(), indices.size());
        EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
    }
    // The indices whose cells overlap the view, from the geometry alone.
    std::set<ssize_t> visibleRows(TableView* table) const
    {
        // This is how far the view's lower edge lies below the content's top. At the start it is
        // 5000 - 4800 = 200, so the view spans 0 to 200 and holds rows 0 to 3.
        float top = table->getContentSize().height + table->getContentOffset().y;  // from the content top
        std::set<ssize_t> out;
        for (ssize_t i = 0; i < rows.count; ++i) {
            float from = i * rows.cellSize.height, to = from + rows.cellSize.height;
            // Strict comparisons leave out a row that merely touches an edge, such as row 4, which
            // starts at exactly 200. The 200 is makeTable's default view height, and rows are
            // counted from the top, so this fits only such tables.
            if (to > top - 200 && from < top)
                out.insert(i);
        }
        return out;
    }

    Rows rows;
    engine::Scene* scene = nullptr;
};

TEST_F(TableViewTest, ReusesCellsWhileScrollingAHundredRows)
{
    TableView* table = makeTable();
    table->reloadData();
    // A hundred rows of 50 make 5000, and the view's 200 less that gives the starting offset of
    // -4800.
    EXPECT_EQ(table->getContentSize(), Size(300, 5000));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -4800)) << "the first row at the top";
    EXPECT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{0, 1, 2, 3}));
    EXPECT_EQ(rows.created, 4);
    expectConsistent(table);

    // Row 0 sits at the top of the content, row 3 at the bottom of the view.
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 4950));
    // A cell's position is its lower edge: 5000 - 4 * 50 = 4800 for row 3, which is the view's
    // lower edge too.
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Vec2(0, 4800));

    // Scroll through the whole list in uneven steps, partial rows included.
    for (float y = -4800; y <= 0; y += 37) {
        // Steps of 37 do not fit rows of 50, so the view's edges often cut through a row and five
        // rows are in use instead of four.
        table->setContentOffset(Vec2(0, y));
        expectConsistent(table);
        EXPECT_EQ(table->getIndicesInUse(), visibleRows(table)) << "offset " << y;
        EXPECT_EQ(table->getContainer()->getChildrenCount(), visibleRows(table).size());
    }
    // The loop stops at -27, because 129 steps of 37 make 4773, so the very end has to be set
    // here.
    table->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{96, 97, 98, 99}));
    EXPECT_LE(rows.created, 6) << "at most the cells one view holds, plus a partial one";
    // A hundred rows are shown, each needing a cell at least once. With at most 6 created, at
    // least 94 requests must have been met by reuse.
    EXPECT_GT(rows.reused, 90);
    EXPECT_GE(rows.recycled, rows.reused) << "only recycled cells come back";
    for (TableViewCell* cell : table->getCellsInUse())
        EXPECT_EQ(cell->getPosition(), Vec2(0, 5000 - 50 * (cell->getIdx() + 1)));
}

TEST_F(TableViewTest, FillOrdersAndDirections)
{
    TableView* table = makeTable();
    table->reloadData();
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Vec2(0, 4950));

    // No reloadData follows, so the change of order must itself move the cells and the offset.
    // Positions now count up from the bottom: row 2 sits at 2 * 50 = 100.
    table->setVerticalFillOrder(TableView::VerticalFillOrder::BOTTOM_UP);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0)) << "row 0 at the bottom shows first";
    EXPECT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Vec2(0, 100));

    rows.cellSize = Size(60, 60);
    table->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    table->reloadData();
    // The width is 100 * 60, while the height comes from the view and not from the cells' 60.
    EXPECT_EQ(table->getContentSize(), Size(6000, 200));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(table->cellAtIndex(4)->getPosition(), Vec2(240, 0));
    // The view now shows x 130 to 430. Cell 2 ends at 180 and cell 7 starts at 420, so both are
    // partly visible and six cells are in use.
    table->setContentOffset(Vec2(-130, 0));
    EXPECT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{2, 3, 4, 5, 6, 7}));
    expectConsistent(table);
}

TEST_F(TableViewTest, ReloadStartsOverAndAnEmptyTableAsksForNothing)
{
    TableView* table = makeTable();
    table->reloadData();
    // Scrolling away first shows that the reload itself goes back to the first row.
    table->setContentOffset(Vec2(0, -1000));
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -4800));

    rows.asked.clear();
    rows.count = 0;
    table->reloadData();
    EXPECT_TRUE(rows.asked.empty());
    EXPECT_TRUE(table->getIndicesInUse().empty());
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0u);
    // With no rows, even index 0 is past the end, so the source must not be asked.
    table->updateCellAtIndex(0);
    EXPECT_TRUE(rows.asked.empty());

    // Fewer rows than the view holds: they stay at the top.
    rows.count = 2;
    table->reloadData();
    // Two rows make 100, so the container is raised by 200 - 100 = 100. Row 0 lies at 50 inside
    // it, hence at 150 in the world, with its top at the view's top.
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 100));
    EXPECT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{0, 1}));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2::ZERO), Vec2(0, 150));
}

TEST_F(TableViewTest, UpdateInsertAndRemoveKeepIndicesInStep)
{
    TableView* table = makeTable();
    table->reloadData();
    table->setContentOffset(Vec2(0, -4750));  // rows 1..4 in view
    ASSERT_EQ(table->getIndicesInUse(), (std::set<ssize_t>{1, 2, 3, 4}));

    rows.asked.clear();
    table->updateCellAtIndex(2);
    EXPECT_EQ(rows.asked, (std::vector<ssize_t>{2}));
    // Valid indices run from 0 to 99, so 100 is the first one outside.
    table->updateCellAtIndex(100);
    EXPECT_EQ(rows.asked.size(), 1u) << "an index past the end is ignored";
    // Row 50 exists in the data but is out of view, and the lookup finds only cells in use.
    EXPECT_EQ(table->cellAtIndex(50), nullptr);

    // The pointer is kept to follow one cell while its index goes from 3 to 4 and back.
    TableViewCell* third = table->cellAtIndex(3);
    // The count changes before the call, because the table takes its new height from the source:
    // 101 * 50 = 5050.
    rows.count = 101;
    table->insertCellAtIndex(2);
    EXPECT_EQ(third->getIdx(), 4) << "the cells from the index on move one along";
    EXPECT_EQ(table->getContentSize().height, 5050);
    expectConsistent(table);
    EXPECT_EQ(table->getIndicesInUse(), visibleRows(table));

    rows.count = 100;
    table->removeCellAtIndex(1);
    EXPECT_EQ(third->getIdx(), 3);
    EXPECT_EQ(table->getContentSize().height, 5000);
    expectConsistent(table);
    // Removing a row lowers the content's top, so the cells still in use must be placed anew from
    // the height of 5000.
    for (TableViewCell* cell : table->getCellsInUse())
        EXPECT_EQ(cell->getPosition(), Vec2(0, 5000 - 50 * (cell->getIdx() + 1)));

    // Indices below 0 or past the end change nothing, and the count is left alone to match.
    table->insertCellAtIndex(-1);
    table->removeCellAtIndex(500);
    expectConsistent(table);
}

TEST_F(TableViewTest, TapTouchesACellButADragDoesNot)
{
    TableView* table = makeTable();
    table->setPosition(10, 100);
    table->reloadData();

    Finger tap;
    ASSERT_TRUE(table->onTouchBegan(tap.at(50, 220), nullptr));  // 80 below the view's top: row 1
    // A shift of two points each way stays under the drag threshold, so the touch still counts as
    // a tap.
    table->onTouchMoved(tap.at(52, 222), nullptr);
    table->onTouchEnded(tap.touch(), nullptr);
    EXPECT_EQ(rows.touched, (std::vector<ssize_t>{1}));
    EXPECT_EQ(rows.events, (std::vector<ssize_t>{1, Rows::kUnhighlight + 1}));

    // The list of touched cells is not cleared, so a size of still 1 below means that the drag
    // added no touch.
    rows.events.clear();
    Finger dragger;
    ASSERT_TRUE(table->onTouchBegan(dragger.at(50, 280), nullptr));  // row 0
    table->onTouchMoved(dragger.at(50, 250), nullptr);
    table->onTouchMoved(dragger.at(50, 200), nullptr);
    table->onTouchEnded(dragger.touch(), nullptr);
    EXPECT_EQ(rows.touched.size(), 1u);
    // Row 0 lights up when pressed, and the drag takes the highlight back without touching the
    // cell.
    EXPECT_EQ(rows.events, (std::vector<ssize_t>{0, Rows::kUnhighlight}));
}

TEST_F(TableViewTest, CellsDrawInIndexOrderWhateverOrderTheyCameIntoView)
{
    TableView* table = makeTable();
    table->reloadData();
    auto drawOrder = [table] {
        engine::Node* container = table->getContainer();
        // Sorting first makes the list show the drawing order rather than the order in which the
        // cells were added.
        container->sortAllChildren();
        std::vector<ssize_t> order;
        for (engine::Node* child : container->getChildren())
            order.push_back(static_cast<TableViewCell*>(child)->getIdx());
        return order;
    };
    // Down three rows and back: the rows that come back at the top come into view last.
    table->setContentOffset(Vec2(0, -4650));
    // Row 3 stayed in view while rows 0 to 2 were added after it, so the order of adding alone
    // would draw it first.
    table->setContentOffset(Vec2(0, -4800));
    EXPECT_EQ(drawOrder(), (std::vector<ssize_t>{0, 1, 2, 3}));
    // A cell put in the middle, and the cells it moves along.
    rows.count = 101;
    // The content grows to 5050 while the offset stays at -4800, so the view spans 50 to 250 from
    // the top and row 0 drops out.
    table->insertCellAtIndex(1);
    EXPECT_EQ(drawOrder(), (std::vector<ssize_t>{1, 2, 3, 4}));
}

TEST_F(TableViewTest, AWheelNotchScrollsARowAndNeverMoreThanTheView)
{
    TableView* table = makeTable();
    table->reloadData();
    const Vec2 inside(150, 100);
    EXPECT_TRUE(table->onMouseWheel(inside, Vec2(0, -1)));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -4750));
    // Parts of a notch count in proportion: 2.5 rows of 50 are 125, from -4750 to -4625.
    table->onMouseWheel(inside, Vec2(0, -2.5f));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -4625));
    table->onMouseWheel(inside, Vec2(0, 1));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -4675));

    // Cells longer than the view: a notch scrolls one view.
    rows.cellSize = Size(300, 500);
    rows.count = 3;
    // Three cells of 500 make 1500, so the table starts at 200 - 1500 = -1300. A notch moves it by
    // the view's 200 to -1100, not by a cell's 500.
    table->reloadData();
    table->onMouseWheel(inside, Vec2(0, -1));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -1100));
}

} // namespace
