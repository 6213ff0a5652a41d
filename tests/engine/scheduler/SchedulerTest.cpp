/*
 * Pins down the scheduler's timing to the frame. step() advances by 1/60 s unless told otherwise,
 * and the tests count firings after a known number of steps. A timer is identified by its target
 * together with a selector or a key, and a plain local int can serve as the target because its
 * address is enough. Later tests change timers from inside callbacks, order updates against
 * timers, and tie timers to a node's time on the stage.
 */
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A target for selector timers that only counts its calls.
class Counter : public Ref {
public:
    int fired = 0;
    void onTick(float) { ++fired; }
};

class SchedulerTest : public enginetest::EngineTest {
protected:
    Scheduler* sched() { return scheduler(); }
    // Gives the number, from 1, of the first frame after which the condition holds, or -1 at the
    // limit. It steps before it looks, so a delay of 0 s reports 1.
    int framesUntil(const std::function<bool()>& done, int limit = 1000)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (done())
                return frame;
        }
        return -1;
    }
};

TEST_F(SchedulerTest, OneShotsFireOnTheExpectedFrameAtSixtyFramesPerSecond)
{
    runScene();
    struct Case { float delay; int frame; };
    // 0 s is the next frame; a whole second takes exactly 60 frames of 1/60 s.
    for (Case c : {Case{0.0f, 1}, Case{0.05f, 3}, Case{0.5f, 30}, Case{1.0f, 60}, Case{5.0f, 300}}) {
        int fired = 0;
        int target = 0;
        sched()->schedule([&](float) { ++fired; }, &target, 0.0f, 0, c.delay, false, "once");
        // Repeated sums of 1/60 need not come to a round number exactly, so these cases show a
        // timer that fires a frame early or late.
        EXPECT_EQ(framesUntil([&] { return fired > 0; }), c.frame) << "delay " << c.delay;
        step(5);
        EXPECT_EQ(fired, 1) << "a one-shot fires once, delay " << c.delay;
    }
}

TEST_F(SchedulerTest, ReschedulingTheSameSelectorKeepsOneTimerAndItsProgress)
{
    runScene();
    Counter counter;
    sched()->schedule(schedule_selector(Counter::onTick), &counter, 0.0f, 0, 1.0f, false);
    step(30);
    // A second request half-way neither restarts nor duplicates it.
    sched()->schedule(schedule_selector(Counter::onTick), &counter, 0.0f, 0, 1.0f, false);
    // 30 and 29 frames make 59, one short of the second. A restart at the second request would
    // have moved the firing to frame 90.
    step(29);
    EXPECT_EQ(counter.fired, 0);
    step();
    EXPECT_EQ(counter.fired, 1);
    // Two more seconds would show a duplicate or a repeat.
    step(120);
    EXPECT_EQ(counter.fired, 1);
}

TEST_F(SchedulerTest, ReschedulingAKeyChangesItsInterval)
{
    runScene();
    int fired = 0, target = 0;
    sched()->schedule([&](float) { ++fired; }, &target, 1.0f, false, "k");
    sched()->schedule([&](float) { ++fired; }, &target, 0.5f, false, "k");
    step(60);
    // One timer at 0.5 s fires twice in 60 frames; had the first one stayed beside it, there would
    // be 3.
    EXPECT_EQ(fired, 2);
}

TEST_F(SchedulerTest, RepeatCountsFurtherFiringsAndIntervalsAccumulate)
{
    runScene();
    Counter counter;
    // The repeat count of 2 comes on top of the first firing, which makes 3. 600 frames leave
    // ample room for a fourth.
    sched()->schedule(schedule_selector(Counter::onTick), &counter, 0.1f, 2, 0.0f, false);
    step(600);
    EXPECT_EQ(counter.fired, 3);

    // A 0.01 s interval fires about once a frame at 60 fps, catching up within the frame.
    Counter fast;
    sched()->schedule(schedule_selector(Counter::onTick), &fast, 0.01f, false);
    step(60);
    // 60 frames are 1 s and hold about 100 intervals, so some frames fire twice. Rounding may cost
    // or add one.
    EXPECT_NEAR(fast.fired, 100, 1);
    // A repeating timer does not end by itself, and its target is a local.
    sched()->unschedule(schedule_selector(Counter::onTick), &fast);
}

TEST_F(SchedulerTest, PausedTargetsDoNotCountAndResumeWhereTheyWere)
{
    runScene();
    Counter counter;
    sched()->schedule(schedule_selector(Counter::onTick), &counter, 0.0f, 0, 1.0f, false);
    step(30);
    sched()->pauseTarget(&counter);
    // Counting these 120 frames would have fired the timer long ago; it resumes with 30 of its 60
    // frames still to go.
    step(120);
    EXPECT_EQ(counter.fired, 0);
    sched()->resumeTarget(&counter);
    step(30);
    EXPECT_EQ(counter.fired, 1);
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleAndScheduleDuringTheWalk)
{
    runScene();
    int a = 0, b = 0, later = 0;
    int ta = 0, tb = 0;
    sched()->schedule(
        [&](float) {
            ++a;
            // "a" was scheduled before "b" and so runs first, taking "b" out before its turn in
            // the same walk.
            sched()->unschedule("b", &tb);
            sched()->schedule([&](float) { ++later; }, &ta, 0.0f, 0, 0.0f, false, "later");
        },
        &ta, 0.0f, false, "a");
    sched()->schedule([&](float) { ++b; }, &tb, 0.0f, false, "b");
    step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(later, 0);  // scheduled during the frame: waits for the next
    step();
    EXPECT_EQ(later, 1);

    // A timer that removes itself.
    int self = 0, ts = 0;
    sched()->schedule(
        [&](float) {
            ++self;
            sched()->unschedule("self", &ts);
        },
        &ts, 0.25f, false, "self");
    // 0.25 s is 15 frames, so a timer still in place would fire 8 times in these 120.
    step(120);
    EXPECT_EQ(self, 1);
    // "a" is still repeating and refers to locals of this test.
    sched()->unscheduleAllForTarget(&ta);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimersAndTimeScaleApplies)
{
    runScene();
    std::vector<std::string> order;
    int t1 = 0, t2 = 0, t3 = 0;
    // Scheduled first and yet run last: updates go before timers, and among updates the lower
    // priority number goes first.
    sched()->schedule([&](float) { order.push_back("timer"); }, &t3, 0.0f, false, "t");
    sched()->scheduleUpdateFunction([&](float) { order.push_back("p5"); }, &t1, 5, false);
    sched()->scheduleUpdateFunction([&](float) { order.push_back("p-1"); }, &t2, -1, false);
    step();
    EXPECT_EQ(order, (std::vector<std::string>{"p-1", "p5", "timer"}));
    sched()->unscheduleAll();

    float seen = 0;
    sched()->scheduleUpdateFunction([&](float dt) { seen = dt; }, &t1, 0, false);
    sched()->setTimeScale(0.5f);
    // One frame of 0.1 s at half speed reaches the callback as 0.05 s.
    step(1, 0.1f);
    EXPECT_FLOAT_EQ(seen, 0.05f);
}

TEST_F(SchedulerTest, NodeTimersFollowTheStageAndDieWithTheNode)
{
    Scene* scene = runScene();
    RefPtr<Node> node = Node::create();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, "tick");
    step(3);
    EXPECT_EQ(fired, 0);  // not on the stage yet
    scene->addChild(node.get());
    step(3);
    EXPECT_EQ(fired, 3);
    // Without cleanup the timers stay with the node, which the RefPtr keeps alive, and they go on
    // when it is back on the stage.
    node->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(fired, 3);  // off the stage: paused, not stopped
    scene->addChild(node.get());
    step();
    EXPECT_EQ(fired, 4);
    node->removeFromParent();  // with cleanup: stopped for good
    scene->addChild(node.get());
    step();
    EXPECT_EQ(fired, 4);
}

} // namespace
