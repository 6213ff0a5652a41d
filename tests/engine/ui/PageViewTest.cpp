/*
 * Checks how a PageView lays out its pages, when a drag turns a page and where it comes to rest.
 * The fixture fills a 200 by 100 view with three pages and records the current index at each page
 * event in turns. Drags go through swipe, which also lets the view settle before anything is
 * checked.
 */
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/PageView.h"
#include "tests/support/EngineTest.h"

using engine::Node;
using engine::PageView;
using engine::Size;
using engine::Vec2;
using uitest::Finger;

namespace {

class PageViewTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        engine::Scene* scene = runScene();
        view = PageView::create(Size(200, 100));
        // The pages have no size of their own; the view gives each one its own size.
        for (int i = 0; i < 3; ++i)
            view->addPage(Node::create());
        view->addEventListener([this](engine::Ref* sender, PageView::EventType) {
            EXPECT_EQ(sender, view);
            turns.push_back(view->getCurrentPageIndex());
        });
        scene->addChild(view);
    }
    // A horizontal drag by `dx` (past the 7-point start threshold), released, then settled.
    void swipe(float dx)
    {
        Finger finger;
        ASSERT_TRUE(view->onTouchBegan(finger.at(100, 50), nullptr));
        float sign = dx < 0 ? -1.0f : 1.0f;
        // The first move only uses up the start threshold, so the page follows the full dx
        // afterwards. For -110 with a threshold of 7 the finger goes from 100 to 93 to -17.
        view->onTouchMoved(finger.at(100 + sign * PageView::MOVE_THRESHOLD, 50), nullptr);
        view->onTouchMoved(finger.at(100 + sign * PageView::MOVE_THRESHOLD + dx, 50), nullptr);
        view->onTouchEnded(finger.touch(), nullptr);
        step(30);
    }

    PageView* view = nullptr;
    std::vector<ssize_t> turns;
};

TEST_F(PageViewTest, PagesSitSideBySide)
{
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_EQ(view->getContentSize(), Size(600, 100));
    EXPECT_EQ(view->getPage(2)->getPosition(), Vec2(400, 0));
    EXPECT_EQ(view->getPage(1)->getContentSize(), Size(200, 100));
    // An index past the end is clamped to the last page, 2, at offset -2 * 200.
    view->setCurrentPageIndex(7);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    EXPECT_EQ(view->getContentOffset(), Vec2(-400, 0));
    view->removePageAtIndex(0);
    // The page shown moves from index 2 to 1, and the offset follows it.
    EXPECT_EQ(view->getCurrentPageIndex(), 1) << "the page on show stays on show";
    EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
    view->removeAllPages();
    EXPECT_EQ(view->getCurrentPageIndex(), -1);
    EXPECT_EQ(view->getPage(0), nullptr);
}

TEST_F(PageViewTest, TurnsOnlyPastTheThreshold)
{
    struct Case {
        bool custom;
        float threshold;
        ssize_t from;
        float dx;
        ssize_t page;
    } cases[] = {
        {false, 0, 0, -90, 0},   // half the width is the default threshold
        {false, 0, 0, -110, 1},
        {true, 40, 0, -30, 0},
        {true, 40, 0, -50, 1},
        {true, 40, 1, 50, 0},    // back again
        {true, 40, 1, 30, 1},
        {true, 40, 0, 60, 0},    // nothing before the first page
    };
    for (const Case& c : cases) {
        // The index is set before turns is cleared, so only events from the swipe are counted.
        view->setCurrentPageIndex(c.from);
        view->setUsingCustomScrollThreshold(c.custom);
        view->setCustomScrollThreshold(c.threshold);
        turns.clear();
        swipe(c.dx);
        EXPECT_EQ(view->getCurrentPageIndex(), c.page) << "drag " << c.dx << " threshold " << view->getScrollThreshold();
        EXPECT_EQ(view->getContentOffset(), Vec2(-200.0f * c.page, 0)) << "settled on the page";
        EXPECT_EQ(turns.size(), c.from != c.page ? 1u : 0u);
    }

    view->setCurrentPageIndex(2);
    turns.clear();
    // The custom threshold of 40 from the last case still applies, so 150 would be enough to turn
    // if a page followed.
    swipe(-150);
    EXPECT_EQ(view->getCurrentPageIndex(), 2) << "nothing after the last page";
    EXPECT_TRUE(turns.empty());
}

} // namespace
