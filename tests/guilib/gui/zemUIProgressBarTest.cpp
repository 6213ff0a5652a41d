/*
 * Checks a progress bar made of two progress timers, a background that stays full and a bar that
 * shows the value. Direction and anchor are passed on to both images so that they stay aligned,
 * and an animation moves the value over time and then runs a call.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/nodes/ProgressTimer.h"
#include "gui/zemUIProgressBar.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

class zemUIProgressBarTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        addFrame("ProgressBar.png", 200, 20);
        addFrame("ProgressBar2.png", 210, 24);
        scene = runScene();
    }
    zemUIProgressBar* makeBar(const char* background = "ProgressBar2.png")
    {
        zemUIProgressBar* bar = zemUIProgressBar::create("ProgressBar.png", background);
        scene->addChild(bar);
        return bar;
    }
    Scene* scene = nullptr;
};

TEST_F(zemUIProgressBarTest, NewBarShowsTheWholeBackgroundAndNoBar)
{
    zemUIProgressBar* bar = makeBar();
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    EXPECT_EQ(bar->getBackground()->getPercentage(), 100.0f);
    EXPECT_EQ(bar->getBar()->getType(), ProgressTimer::Type::BAR);
    // The size is that of the background, not of the 200 x 20 bar, so a bar without a background
    // has size zero.
    EXPECT_EQ(bar->getContentSize(), Size(210, 24));
    EXPECT_EQ(makeBar(nullptr)->getContentSize(), Size::ZERO);
}

TEST_F(zemUIProgressBarTest, DirectionsSetMidpointAndRateOnBothImages)
{
    // The midpoint marks the edge that stays put and the rate the axis that grows. FromRight holds
    // x = 1 and changes only the width; FromTop holds y = 1 and changes only the height.
    const struct {
        zemUIProgressBar::eProgressDirection direction;
        Vec2 midpoint, rate;
    } cases[] = {
        {zemUIProgressBar::FromLeft, Vec2(0, 0), Vec2(1, 0)},
        {zemUIProgressBar::FromRight, Vec2(1, 0), Vec2(1, 0)},
        {zemUIProgressBar::FromTop, Vec2(0, 1), Vec2(0, 1)},
        {zemUIProgressBar::FromBottom, Vec2(0, 0), Vec2(0, 1)},
    };
    zemUIProgressBar* bar = makeBar();
    // A value other than 0 shows that changing the direction leaves the progress alone.
    bar->setPercentage(50);
    for (const auto& c : cases) {
        bar->setDirection(c.direction);
        EXPECT_EQ(bar->getBar()->getMidpoint(), c.midpoint) << c.direction;
        EXPECT_EQ(bar->getBar()->getBarChangeRate(), c.rate) << c.direction;
        EXPECT_EQ(bar->getBackground()->getMidpoint(), c.midpoint) << c.direction;
        EXPECT_EQ(bar->getPercentage(), 50.0f);
    }
}

TEST_F(zemUIProgressBarTest, AnimationRunsToTheValueAndASecondOneCancelsTheFirstDone)
{
    zemUIProgressBar* bar = makeBar();
    bar->setPercentage(40);
    int firstDone = 0, secondDone = 0;
    bar->animToVal(1.0f, 100, CallFunc::create([&firstDone] { ++firstDone; }));
    step(31);
    // About half of the second has passed: 40 + 60 * 0.5 = 70. The tolerance covers a frame more
    // or less.
    EXPECT_NEAR(bar->getPercentage(), 70.0f, 1.0f);
    bar->animToVal(0.5f, 0, CallFunc::create([&secondDone] { ++secondDone; }));
    step(40);
    EXPECT_EQ(bar->getPercentage(), 0.0f);
    // Starting the second animation drops the first together with its call, so that call must not
    // run late.
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(zemUIProgressBarTest, AnchorMovesTheImagesNotTheNode)
{
    zemUIProgressBar* bar = makeBar();
    bar->setAnchorPoint(Vec2(0, 0.5f));
    // The node keeps its own anchor at (0, 0), since only the images take the new one.
    EXPECT_EQ(bar->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(bar->getBar()->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBackground()->getAnchorPoint(), Vec2(0, 0.5f));
}

} // namespace
