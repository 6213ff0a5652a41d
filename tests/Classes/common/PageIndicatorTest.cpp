/*
 * Checks a row of page dots: their layout, which one shows the selected picture, and how odd
 * counts and indexes are handled. Both pictures are registered by name first, and a dot's state is
 * read from the frame it displays. A separate test covers the custom scroll threshold of
 * MyPageView.
 */
#include <gtest/gtest.h>

#include "common/MyPageView.h"
#include "common/PageIndicator.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

class PageIndicatorTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        on = addFrame("dot_on.png", 12, 14);
        off = addFrame("dot_off.png", 12, 14);
    }
    SpriteFrame* on = nullptr;
    SpriteFrame* off = nullptr;
};

TEST_F(PageIndicatorTest, DotsFromTheLeftWithTheFirstSelected)
{
    PageIndicator* dots = PageIndicator::create(4, "dot_on.png", "dot_off.png", 30);
    // The width runs from the first dot to the last: three gaps of 30 make 90, with nothing added
    // for the dots themselves.
    EXPECT_EQ(dots->getContentSize(), Size(90, 14));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dots->getDot(i)->getPosition(), Vec2(30.0f * i, 0));
        EXPECT_EQ(dots->getDot(i)->getName(), "dot");
        EXPECT_TRUE(dots->getDot(i)->isFrameDisplayed(i == 0 ? on : off)) << i;
    }
}

TEST_F(PageIndicatorTest, CurrentIndexIsClamped)
{
    PageIndicator* dots = PageIndicator::create(5, "dot_on.png", "dot_off.png", 20);
    // Five dots have the indexes 0 to 4, so -3 becomes 0, and both 5 and 99 become 4.
    const struct {
        int asked, selected;
    } cases[] = {{2, 2}, {-3, 0}, {5, 4}, {99, 4}};
    for (const auto& c : cases) {
        dots->setCurrentIndex(c.asked);
        EXPECT_EQ(dots->getCurrentIndex(), c.selected) << c.asked;
        // Looks at all five dots after each change, so a dot that stayed selected from the case
        // before would fail.
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(dots->getDot(i)->isFrameDisplayed(i == c.selected ? on : off)) << c.asked << " dot " << i;
    }
}

TEST_F(PageIndicatorTest, CountsAtTheEdges)
{
    // A single dot has no gap, so the width is 0 while the height is still the picture's 14.
    EXPECT_EQ(PageIndicator::create(1, "dot_on.png", "dot_off.png", 20)->getContentSize(), Size(0, 14));
    PageIndicator* none = PageIndicator::create(0, "dot_on.png", "dot_off.png", 20);
    EXPECT_EQ(none->getChildrenCount(), 0u);
    none->setCurrentIndex(3); // no dot to select, and nothing breaks
    PageIndicator* many = PageIndicator::create(250, "dot_on.png", "dot_off.png", 1);
    // The count is cut to the limit before dots are made, so the children match the stored total.
    EXPECT_EQ(many->getTotalCount(), PageIndicator::kMaxDots);
    EXPECT_EQ(many->getChildrenCount(), static_cast<size_t>(PageIndicator::kMaxDots));
    // Shrinking the row removes the surplus dots and leaves the first one as the current index.
    many->updateTotalCount(3);
    EXPECT_EQ(many->getChildrenCount(), 3u);
    EXPECT_EQ(many->getCurrentIndex(), 0);
}

TEST_F(PageIndicatorTest, EmptyPictureNamesGiveEmptyDots)
{
    PageIndicator* dots = PageIndicator::create(2, "", "", 20);
    EXPECT_EQ(dots->getChildrenCount(), 2u);
    EXPECT_EQ(dots->getDot(0)->getContentSize(), Size::ZERO);
}

} // namespace

namespace {

class MyPageViewTest : public enginetest::EngineTest {};

TEST_F(MyPageViewTest, CustomThresholdIsStoredAndUsedEvenWhenInvalid)
{
    // The zero is kept as given: no default takes its place, and the view still reports a custom
    // threshold.
    const float thresholds[] = {80.0f, 0.0f};
    for (float threshold : thresholds) {
        // A new view for each value, so the flag read below was set by this call and not by the
        // previous one.
        MyPageView* view = MyPageView::create(Size(720, 400));
        ASSERT_NE(view, nullptr);
        view->setCustomScrollThreshold(threshold);
        EXPECT_EQ(view->getCustomScrollThreshold(), threshold);
        EXPECT_TRUE(view->isUsingCustomScrollThreshold());
        EXPECT_EQ(view->getScrollThreshold(), threshold);
    }
}

} // namespace
