/*
 * Drives a vertical scroll view by calling its touch handlers directly and stepping frames, then
 * checks its offset, drag, inertia and bounce. The offset is the container's position inside the
 * view, so for tall content the top shows at the most negative value and the bottom at 0. makeView
 * builds the usual view at its top, and drag feeds it finger moves with a frame after each, so
 * movement is spread over time. The recorder, set as the view's delegate, collects the offsets
 * reported while the view scrolls.
 */
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "tests/support/EngineTest.h"

using engine::ScrollView;
using engine::Size;
using engine::Vec2;
using uitest::Finger;

namespace {

// Reads the offset back from the view at the moment of each report, so the last entry tells what a
// listener saw last.
class ScrollRecorder : public engine::ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    std::vector<Vec2> offsets;
};

class ScrollViewTest : public enginetest::EngineTest {
protected:
    // A vertical 300 x 400 view at (20, 30) over 300 x 1000 of content, showing its top.
    ScrollView* makeView()
    {
        scene = runScene();
        ScrollView* view = ScrollView::create(Size(300, 400));
        view->setDirection(ScrollView::Direction::VERTICAL);
        view->setPosition(20, 30);
        view->setContentSize(Size(300, 1000));
        // The view's height less the content's, 400 - 1000 = -600, brings the content's top to the
        // view's top. The delegate is set afterwards, so this first offset is not recorded.
        view->setContentOffset(Vec2(0, -600));
        view->setDelegate(&recorder);
        scene->addChild(view);
        return view;
    }
    // Drags one finger from `from` by `by` in `steps` equal moves, one frame apart.
    void drag(ScrollView* view, Finger& finger, Vec2 from, Vec2 by, int steps, bool lift = true)
    {
        // A failed assertion here leaves this helper alone; the test that called it runs on.
        ASSERT_TRUE(view->onTouchBegan(finger.at(from.x, from.y), nullptr));
        for (int i = 1; i <= steps; ++i) {
            // Each point is worked out from the start rather than added to the last one, so
            // rounding does not build up and the final move lands on from + by.
            Vec2 p = from + by * (float(i) / steps);
            view->onTouchMoved(finger.at(p.x, p.y), nullptr);
            // A move of 100 in 5 steps thus means 20 points a frame.
            step();
        }
        // With lift false the finger stays down, so the caller can go on moving or end the same
        // touch.
        if (lift)
            view->onTouchEnded(finger.touch(), nullptr);
    }

    engine::Scene* scene = nullptr;
    ScrollRecorder recorder;
};

TEST_F(ScrollViewTest, OffsetRangeFollowsContentAndView)
{
    // The lower limit is view less content: 400 - 1000 = -600 upright, 300 - 500 = -200 sideways.
    // Content narrower than the view is treated differently from content that is too low: a width
    // of 0 still gives x 0, while a height of 0 gives y 400.
    struct Case {
        Size content;
        Vec2 min, max;
    } cases[] = {
        {Size(300, 1000), Vec2(0, -600), Vec2(0, 0)},
        {Size(500, 400), Vec2(-200, 0), Vec2(0, 0)},
        // Lower than the view: only the offset that puts the top at the top is allowed.
        {Size(300, 100), Vec2(0, 300), Vec2(0, 300)},
        {Size(0, 0), Vec2(0, 400), Vec2(0, 400)},
    };
    ScrollView* view = ScrollView::create(Size(300, 400));
    // One view goes through all the sizes, so the limits must follow each change and keep nothing
    // from the size before.
    for (const Case& c : cases) {
        view->setContentSize(c.content);
        EXPECT_EQ(view->getContentSize(), c.content);
        EXPECT_EQ(view->getViewSize(), Size(300, 400));
        EXPECT_EQ(view->minContainerOffset(), c.min) << c.content.width << "x" << c.content.height;
        EXPECT_EQ(view->maxContainerOffset(), c.max) << c.content.width << "x" << c.content.height;
    }
}

TEST_F(ScrollViewTest, CodeOffsetsAreKeptEvenOutOfRangeAndAnimate)
{
    ScrollView* view = makeView();
    // The range here is -600 to 0, so 250 lies outside it on purpose.
    view->setContentOffset(Vec2(0, 250));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 250));
    EXPECT_EQ(view->getContainer()->getPosition(), Vec2(0, 250));

    view->setContentOffsetInDuration(Vec2(0, -900), 0.5f);
    step(15);
    // The way from 250 to -900 is -1150 long, and 15 frames are half of the half second, so the
    // offset should be near 250 - 575 = -325.
    EXPECT_NEAR(view->getContentOffset().y, 250 - 1150 * 0.5f, 1.0f);
    EXPECT_TRUE(view->isAnimatingOffset());
    // Dropping the reports of the first half makes sure that the last one checked below comes from
    // the end of the animation.
    recorder.offsets.clear();
    step(15);
    EXPECT_FALSE(view->isAnimatingOffset());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900));
    ASSERT_FALSE(recorder.offsets.empty());
    EXPECT_EQ(recorder.offsets.back(), Vec2(0, -900));
    step(30);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -900)) << "nothing pulls a code offset back";

    // Stopping the view's timers stops the animation where it is.
    view->setContentOffset(Vec2(0, 0), true);
    step(2);
    view->unscheduleAllCallbacks();
    // The offset is read after the stop instead of being computed, because what matters is that it
    // no longer changes.
    float stoppedAt = view->getContentOffset().y;
    step(20);
    EXPECT_EQ(view->getContentOffset().y, stoppedAt);
}

TEST_F(ScrollViewTest, ClaimsTouchesInsideItsViewInWorldSpace)
{
    ScrollView* view = makeView();
    engine::Node* holder = engine::Node::create();
    // The holder's scale applies to the view's position and size alike: 100 + 2 * 20 = 140, 50 + 2
    // * 30 = 110, and 300 x 400 becomes 600 x 800.
    holder->setPosition(100, 50);
    holder->setScale(2.0f);
    view->removeFromParentAndCleanup(false);
    holder->addChild(view);
    scene->addChild(holder);
    // The view covers (140, 110) to (740, 910) in the world.
    struct Case {
        Vec2 at;
        bool claimed;
    } cases[] = {{Vec2(141, 111), true}, {Vec2(739, 909), true}, {Vec2(130, 500), false},
                 {Vec2(500, 920), false}, {Vec2(30, 40), false}};
    // The point (30, 40) would lie inside the view if its own position were taken as world space,
    // so it catches a hit test that ignores the parent.
    for (const Case& c : cases) {
        Finger finger;
        bool claimed = view->onTouchBegan(finger.at(c.at.x, c.at.y), nullptr);
        EXPECT_EQ(claimed, c.claimed) << c.at.x << "," << c.at.y;
        // A view takes one dragging finger at a time, so a touch left open would make it refuse
        // the next case.
        if (claimed)
            view->onTouchEnded(finger.touch(), nullptr);
    }
    EXPECT_EQ(view->getViewRect(), engine::Rect(140, 110, 600, 800));

    view->setTouchEnabled(false);
    Finger finger;
    EXPECT_FALSE(view->onTouchBegan(finger.at(300, 300), nullptr));
    // Touches are switched on again first, so that the refusal below can come from the hidden
    // parent alone.
    view->setTouchEnabled(true);
    holder->setVisible(false);
    EXPECT_FALSE(view->onTouchBegan(finger.at(300, 300), nullptr)) << "hidden with its parent";
}

TEST_F(ScrollViewTest, DragScrollsAlongItsAxisAfterTheThreshold)
{
    ScrollView* view = makeView();
    Finger finger;
    ASSERT_TRUE(view->onTouchBegan(finger.at(100, 100), nullptr));
    view->onTouchMoved(finger.at(103, 105), nullptr);
    EXPECT_FALSE(view->isTouchMoved());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600)) << "a jitter is not a drag";
    view->onTouchMoved(finger.at(110, 110), nullptr);
    EXPECT_TRUE(view->isTouchMoved());
    // The move to 110 crossed the threshold without shifting the content. Counting starts there,
    // so this one adds 150 - 110 = 40 and gives -560, not -550.
    view->onTouchMoved(finger.at(150, 150), nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -560)) << "vertical only, from the threshold on";
    EXPECT_TRUE(view->isDragging());

    Finger second(1);
    EXPECT_FALSE(view->onTouchBegan(second.at(120, 120), nullptr)) << "one dragging finger at a time";
    // The refused finger's move of 180 must not reach the content, though the first finger is
    // still dragging.
    view->onTouchMoved(second.at(120, 300), nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -560));

    view->onTouchCancelled(finger.touch(), nullptr);
    EXPECT_FALSE(view->isDragging());
}

TEST_F(ScrollViewTest, MoveCheckCanVetoMoves)
{
    ScrollView* view = makeView();
    std::vector<float> asked;
    bool allow = false;
    // The check gets the step since the previous move and is asked once for each of the five
    // moves, the first being 20. While it refuses, the view does not count as moved.
    view->setMoveCheckFunction([&](ScrollView* v, float dy) {
        EXPECT_EQ(v, view);
        asked.push_back(dy);
        return allow;
    });
    Finger finger;
    drag(view, finger, Vec2(100, 100), Vec2(0, 100), 5, false);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
    EXPECT_FALSE(view->isTouchMoved());
    ASSERT_EQ(asked.size(), 5u);
    EXPECT_FLOAT_EQ(asked[0], 20.0f);

    // Once allowed, only the moves from then on count: the vetoed ones are spent.
    allow = true;
    // The last refused move ended at y 200. The move to 210 starts the drag without shifting the
    // content, and the next adds 30.
    view->onTouchMoved(finger.at(100, 210), nullptr);
    view->onTouchMoved(finger.at(100, 240), nullptr);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -570));
    view->onTouchEnded(finger.touch(), nullptr);
}

TEST_F(ScrollViewTest, InertiaCarriesOnThenStops)
{
    ScrollView* view = makeView();
    // Starting in the middle leaves the content room to glide before it meets the end at 0.
    view->setContentOffset(Vec2(0, -400));
    Finger finger;
    // Content follows the finger up at 20 points a frame.
    drag(view, finger, Vec2(100, 100), Vec2(0, 100), 5);
    float released = view->getContentOffset().y;
    EXPECT_TRUE(view->isDecelerating());
    step(1);
    float afterOne = view->getContentOffset().y;
    EXPECT_GT(afterOne, released);
    step(10);
    float afterEleven = view->getContentOffset().y;
    EXPECT_GT(afterEleven, afterOne);
    // Ten frames at the speed of the first would cover ten times its distance, so less than that
    // means the speed falls.
    EXPECT_LT(afterEleven - afterOne, 10 * (afterOne - released)) << "it slows down";
    step(120);
    EXPECT_FALSE(view->isDecelerating());
    float settled = view->getContentOffset().y;
    step(30);
    EXPECT_EQ(view->getContentOffset().y, settled);
    EXPECT_LE(settled, 0.0f);
    EXPECT_GT(settled, released);
}

TEST_F(ScrollViewTest, BounceReturnsIntoRange)
{
    ScrollView* view = makeView();
    // The end at 0 is 50 points away and the drag is 200 long, so the content is pulled well past
    // it.
    view->setContentOffset(Vec2(0, -50));
    Finger finger;
    drag(view, finger, Vec2(100, 100), Vec2(0, 200), 10);
    EXPECT_GT(view->getContentOffset().y, 0.0f) << "a bounceable view follows past its end";
    step(120);
    EXPECT_FALSE(view->isDecelerating());
    EXPECT_FALSE(view->isAnimatingOffset());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));

    // Dragged down past the bottom end and released without speed.
    Finger slow;
    view->setContentOffset(Vec2(0, -580));
    ASSERT_TRUE(view->onTouchBegan(slow.at(100, 300), nullptr));
    for (float y = 290; y >= 150; y -= 10)
        view->onTouchMoved(slow.at(100, y), nullptr);
    // Repeating the last point is a move of no length, so the finger rests before it lifts.
    view->onTouchMoved(slow.at(100, 150), nullptr);
    view->onTouchEnded(slow.touch(), nullptr);
    EXPECT_LT(view->getContentOffset().y, -600.0f);
    step(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -600));
}

TEST_F(ScrollViewTest, WithoutBounceDragsAndInertiaStopAtTheEnds)
{
    ScrollView* view = makeView();
    view->setBounceable(false);
    // The same start and drag as in the bounce test, but here the offset must already be at 0 when
    // the finger lifts, and stay there.
    view->setContentOffset(Vec2(0, -50));
    Finger finger;
    drag(view, finger, Vec2(100, 100), Vec2(0, 200), 10);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    step(60);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
    EXPECT_FALSE(view->isDecelerating());
}

} // namespace
