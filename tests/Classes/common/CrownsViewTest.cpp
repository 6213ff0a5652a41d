/*
 * Builds crown rows from two registered pictures and checks how many slots show, which picture
 * each has, and how wide the row is. A row has a fixed set of slots that are hidden when not
 * needed, so the tests count visible ones.
 */
#include <gtest/gtest.h>

#include "tests/Classes/common/WidgetFixture.h"
#include "common/CrownsView.h"

using namespace engine;

namespace {

class CrownsViewTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        earned = addFrame("crown_on.png", 40, 30);
        notEarned = addFrame("crown_off.png", 40, 30);
    }
    int visibleCrowns(CrownsView* view)
    {
        int n = 0;
        for (int i = 0; i < CrownsView::kCrownSlots; ++i)
            n += view->getCrown(i)->isVisible() ? 1 : 0;
        return n;
    }

    SpriteFrame* earned = nullptr;
    SpriteFrame* notEarned = nullptr;
};

TEST_F(CrownsViewTest, SlotsAndWidthByCountAndDisabledPicture)
{
    struct Case {
        bool showDisabled;
        int count;
        int visible;
        float width;
    };
    // Each crown takes 50 points. With the disabled picture at least three places count, so 0
    // earned gives 150; without it the width follows the count, so 5 gives 250 although three
    // crowns show. A negative count acts as 0.
    const Case cases[] = {
        {true, 0, 3, 150}, {false, 0, 0, 0},  {false, 2, 2, 100},
        {true, 2, 3, 150}, {false, 5, 3, 250}, {false, -1, 0, 0},
    };
    for (const Case& c : cases) {
        CrownsView* view = CrownsView::create(earned, c.showDisabled ? notEarned : nullptr, c.count);
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE(testing::Message() << "disabled " << c.showDisabled << ", count " << c.count);
        EXPECT_EQ(visibleCrowns(view), c.visible);
        EXPECT_FLOAT_EQ(view->getContentSize().width, c.width);
        EXPECT_FLOAT_EQ(view->getContentSize().height, 30);
    }
}

TEST_F(CrownsViewTest, EarnedCrownsComeFirstFromTheLeft)
{
    CrownsView* view = CrownsView::create(earned, notEarned, 1);
    // Raising the count from 1 to 2 switches the middle slot to the earned picture.
    view->updateCrownView(2);
    EXPECT_TRUE(view->getCrown(0)->isFrameDisplayed(earned));
    EXPECT_TRUE(view->getCrown(1)->isFrameDisplayed(earned));
    EXPECT_TRUE(view->getCrown(2)->isFrameDisplayed(notEarned));
    // Each centre lies in the middle of its 50-point place: 25, 75 and 125.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->getCrown(i)->getPosition(), Vec2(25.0f + 50.0f * i, 15.0f));
}

TEST_F(CrownsViewTest, OpacityReachesEveryCrown)
{
    CrownsView* view = CrownsView::create(earned, notEarned, 3);
    view->setOpacity(40);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->getCrown(i)->getOpacity(), 40);
}

} // namespace
