/*
 * Builds a table inside a running scene and checks, through counters kept by the cell routine,
 * which rows are asked for and whether they are made or reused. The helper wires the routine
 * before the first reload, and the routine tells a new row from a reused one by whether the
 * current cell is null. The tests then reload, refresh, resize or remove rows through the wrapper
 * and compare the inner engine table with the counters. A test that wants only the calls of a
 * single step clears the served list first, because building the table has already filled it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/ui/TableViewCell.h"
#include "engine/nodes/Scale9Sprite.h"
#include "gui/zemNodeFrame.h"
#include "gui/zemUITableView.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A 300 x 400 table of 100-high rows, filled by a screen-like cell routine.
class zemUITableViewTest : public enginetest::EngineTest {
protected:
    zemUITableView* makeTable(unsigned int cells, bool vertical = true)
    {
        Scene* scene = runScene();
        zemUITableView* table = zemUITableView::create(Size(300, 400), Size(300, 100), vertical);
        table->setCellProcessCallback(CallFuncN::create([this, table](Node*) {
            // A null current cell means the table had nothing to reuse for this index, so the
            // routine must add one; otherwise the old cell is kept and only counted.
            if (table->getCurrentCell() == nullptr) {
                table->addCell();
                ++made;
            } else {
                ++refilled;
            }
            served.push_back(table->getCurrentIndex());
        }));
        scene->addChild(table);
        // The count has to be in place before the reload, which lays out the rows from it.
        table->setNumberOfCells(cells);
        table->reloadData();
        return table;
    }

    int made = 0;
    int refilled = 0;
    std::vector<int> served;
};

TEST_F(zemUITableViewTest, NoCellsNeverAskTheRoutine)
{
    makeTable(0);
    EXPECT_TRUE(served.empty());
}

TEST_F(zemUITableViewTest, VisibleRowsAreMadeWithTheFixedSize)
{
    zemUITableView* table = makeTable(10);
    // The view is 400 high and a row 100, so 400 / 100 = 4 of the 10 rows are in use.
    EXPECT_EQ(made, 4);
    EXPECT_EQ(table->getTableView()->getIndicesInUse().size(), 4u);
    for (ssize_t i : table->getTableView()->getIndicesInUse())
        EXPECT_EQ(table->getTableView()->cellAtIndex(i)->getContentSize(), Size(300, 100));
}

TEST_F(zemUITableViewTest, ReloadReusesCellsInsteadOfMakingNewOnes)
{
    zemUITableView* table = makeTable(10);
    table->reloadData();
    // The first load made 4 cells; the second gets the same 4 back, so only refilled rises, from 0
    // to 4.
    EXPECT_EQ(made, 4);
    EXPECT_EQ(refilled, 4);
}

TEST_F(zemUITableViewTest, RefreshRunsTheRoutineOnCellsInUseInOrder)
{
    zemUITableView* table = makeTable(10);
    served.clear();
    table->refreshTable();
    EXPECT_EQ(served, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(zemUITableViewTest, UpdatesAndRemovalsStayInsideTheCount)
{
    zemUITableView* table = makeTable(3);
    served.clear();
    table->updateCellAtIndex(3); // the count itself: nothing
    EXPECT_TRUE(served.empty());
    table->updateCellAtIndex(1);
    EXPECT_EQ(served, (std::vector<int>{1}));
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->getNumberOfCells(), 2u);
    // Three rows of 100 fit into the 400-high view, so all are in use and a removal shows in the
    // inner table at once.
    EXPECT_EQ(table->getTableView()->getIndicesInUse().size(), 2u);
    table->removeCellAtIndex(7); // refused: the count must not wrap
    EXPECT_EQ(table->getNumberOfCells(), 2u);
}

TEST_F(zemUITableViewTest, PerIndexSizesAndDirections)
{
    // Starts empty, so no row is laid out at the fixed size before the per-index callback is set.
    zemUITableView* table = makeTable(0);
    table->setTabelViewNonFixCellSizeCallback([](TableView*, int index) { return Size(300, 50.0f + 10 * index); });
    table->setNumberOfCells(3);
    table->reloadData();
    // For index 2 the callback gives 50 + 10 * 2 = 70, which wins over the fixed height of 100.
    EXPECT_EQ(table->getTableView()->cellAtIndex(2)->getContentSize(), Size(300, 70));
    EXPECT_EQ(table->getTableView()->getDirection(), ScrollView::Direction::VERTICAL);
    // Here true means horizontal, the opposite sense of the flag that makeTable passes to create.
    table->setDirection(true);
    EXPECT_EQ(table->getTableView()->getDirection(), ScrollView::Direction::HORIZONTAL);
    table->setDirection(false);
    EXPECT_EQ(table->getTableView()->getDirection(), ScrollView::Direction::VERTICAL);
}

TEST_F(zemUITableViewTest, TouchAndSizeNoticesReachTheirCallbacks)
{
    zemUITableView* table = makeTable(5);
    Node* touched = nullptr;
    std::vector<int> sizeTags;
    table->setCellTouchCallback(CallFuncN::create([&touched](Node* cell) { touched = cell; }));
    CallFunc* sizeNotice = CallFunc::create([] {});
    // The test holds its own reference so it can still read the tag after the table has used the
    // notice; the release at the end balances it.
    sizeNotice->retain();
    table->setCellSizeCallback(sizeNotice);
    TableViewCell* cell = table->getTableView()->cellAtIndex(2);
    table->tableCellTouched(table->getTableView(), cell);
    EXPECT_EQ(touched, cell);
    EXPECT_EQ(table->getLastTouchCell(), cell);
    table->tableCellSizeForIndex(table->getTableView(), 3);
    // The row index travels as the action's tag, so asking for the size of row 3 leaves tag 3 on
    // the notice.
    EXPECT_EQ(sizeNotice->getTag(), 3);
    sizeNotice->release();
}

TEST_F(zemUITableViewTest, FrameIsMadeOnceBehindTheTable)
{
    zemUITableView* table = makeTable(1);
    // A baseline, so the checks do not depend on how many children the table already has.
    const size_t before = table->getChildrenCount();
    table->setEnableFrame(false, "frame.png");
    EXPECT_EQ(table->getChildrenCount(), before);
    table->setEnableFrame(true, "frame.png");
    table->setEnableFrame(true, "frame.png");
    ASSERT_EQ(table->getChildrenCount(), before + 1);
    zemNodeFrame* frame = nullptr;
    for (Node* child : table->getChildren())
        if (auto* f = dynamic_cast<zemNodeFrame*>(child))
            frame = f;
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getLocalZOrder(), -10);
    // The frame is 45 wider and 15 higher than the table, 345 x 415, and sits at half that size
    // shifted by (-21, -5), which is (151.5, 202.5).
    EXPECT_EQ(frame->getContentSize(), Size(300 + 45, 400 + 15));
    EXPECT_EQ(frame->getPosition(), Vec2(345 / 2.0f - 21, 415 / 2.0f - 5));
    EXPECT_EQ(frame->getFrameImage()->getContentSize(), Size(345, 415));
    EXPECT_EQ(frame->getCoverImage(), nullptr);
}

} // namespace
