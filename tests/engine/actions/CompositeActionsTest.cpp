/*
 * Checks the actions that combine or wrap others, from sequences and spawns to repeats, speed
 * changes, clones and reverses. Most tests build a composite, run it on a node of the running
 * scene and step frames until a moment where position, scale or a callback count has a known
 * value. The first frame only starts an action at time zero, so startAndRun comes first and
 * advance then carries on from there. A node's count of running actions tells whether the
 * composite as a whole has ended.
 */
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;

class CompositeActionsTest : public ActionTest {};

TEST_F(CompositeActionsTest, SequenceRunsChildrenOneAfterAnother)
{
    Node* node = addNode();
    std::vector<float> calledAtX;
    // Notes x at the moment of the call, so the values show how far the moves had got when each
    // callback ran, not just that it ran.
    auto note = [&] { calledAtX.push_back(node->getPositionX()); };
    // The last nullptr only ends the argument list and is accepted. The length is the sum of the
    // children, with calls taking no time: 0.2 + 0.1 + 0.2 = 0.5.
    auto* sequence = Sequence::create(MoveBy::create(0.2f, Vec2(100, 0)), CallFunc::create(note),
                                      DelayTime::create(0.1f), MoveTo::create(0.2f, Vec2(0, 50)),
                                      CallFunc::create(note), nullptr);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.5f);
    node->runAction(sequence);
    startAndRun(0.1f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_TRUE(calledAtX.empty());
    advance(0.15f);  // into the delay: the move ended exactly and the first call ran once
    ASSERT_EQ(calledAtX.size(), 1u);
    EXPECT_FLOAT_EQ(calledAtX[0], 100.0f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    // Reaches 0.1 + 0.15 + 0.25 = 0.5 s, the exact end, where the last callback must still run.
    advance(0.25f);
    // The MoveTo started where the first move left the node.
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(0, 50), 1e-4f));
    EXPECT_EQ(calledAtX.size(), 2u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A child that failed to build (null) or never ends cannot be placed in time.
TEST_F(CompositeActionsTest, ChildrenThatCannotBePlacedInTimeAreRefused)
{
    // Here null stands before another action, so it counts as a failed child and the whole
    // sequence is refused.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 1)), nullptr, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create(static_cast<FiniteTimeAction*>(nullptr), DelayTime::create(1)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    auto* forever = RepeatForever::create(RotateBy::create(1, 90));
    EXPECT_EQ(Sequence::create(DelayTime::create(1), forever), nullptr);
    EXPECT_EQ(Spawn::create(forever, DelayTime::create(1)), nullptr);
    EXPECT_EQ(Repeat::create(forever, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Speed::create(nullptr, 2), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    EXPECT_EQ(Node::create()->runAction(nullptr), nullptr);
}

// At 0.2 s the move is halfway (y 20), the scale is complete and the nested call, due at 0.1 s,
// has run. The node still counts one action because the spawn is a single action to the manager.
// The second half must not run the finished children again.
TEST_F(CompositeActionsTest, SpawnRunsChildrenTogetherAndEndsWithTheLongest)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(Spawn::create(MoveBy::create(0.4f, Vec2(0, 40)), ScaleTo::create(0.2f, 2.0f),
                                  Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))));
    startAndRun(0.2f);
    EXPECT_NEAR(node->getPositionY(), 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    advance(0.2f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeActionsTest, RepeatRunsTheGivenNumberOfTimes)
{
    Node* node = addNode();
    int laps = 0;
    // MoveBy is relative, so each lap starts where the last one ended and three laps give x = 30.
    // A lap's callback falls on the same frame as its end, hence 2 laps at 0.2 s.
    node->runAction(Repeat::create(
        Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++laps; })), 3));
    startAndRun(0.2f);
    EXPECT_EQ(laps, 2);
    advance(0.1f);
    EXPECT_EQ(laps, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);

    // A repeat of an instant action does all its runs in one step.
    int shots = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++shots; }), 5));
    step();
    EXPECT_EQ(shots, 5);
    // A count of zero runs nothing, so shots keeps its 5.
    node->runAction(Repeat::create(CallFunc::create([&] { ++shots; }), 0));
    step();
    EXPECT_EQ(shots, 5);
}

// A cycle of 0.5 s keeps its period: time left over at the end of a run goes to the next.
TEST_F(CompositeActionsTest, RepeatForeverKeepsThePeriod)
{
    Node* disc = addNode();
    int turns = 0;
    disc->runAction(RepeatForever::create(Sequence::create(RotateBy::create(0.5f, 180), CallFunc::create([&] { ++turns; }))));
    for (int i = 0; i < 7; ++i)
        step(1, 0.35f);  // frames that never line up with the cycle
    // 7 frames of 0.35 s after the starting one: 2.1 s of turning, 4 whole cycles.
    EXPECT_EQ(turns, 4);
    // The 0.1 s left after four cycles is 0.2 of a 0.5 s turn, or 36 degrees; fmod drops the
    // completed half turns. Losing the leftover time at each restart would give another angle.
    EXPECT_NEAR(std::fmod(disc->getRotation(), 180.0f), 180.0f * 0.2f, 1e-2f);
    EXPECT_EQ(disc->getNumberOfRunningActions(), 1u);

    // A cycle of no length runs once a frame.
    int ticks = 0;
    disc->runAction(RepeatForever::create(Sequence::create(CallFunc::create([&] { ++ticks; }))));
    // The starting frame counts too, so five frames give five ticks.
    step(5);
    EXPECT_EQ(ticks, 5);
}

// Doubled speed turns 0.25 s into 0.5 s of the move (x 50). After the change to 0.5, each further
// 0.5 s adds only 0.25 s, giving 75 and then 100. A new speed affects only the time still to come.
TEST_F(CompositeActionsTest, SpeedScalesTheTime)
{
    Node* node = addNode();
    auto* speed = Speed::create(MoveBy::create(1.0f, Vec2(100, 0)), 2.0f);
    node->runAction(speed);
    startAndRun(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    speed->setSpeed(0.5f);
    advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75.0f, 1e-3f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A stored action is a template: every copy runs on its own, whatever the original does.
TEST_F(CompositeActionsTest, ClonesAreIndependent)
{
    auto* original = Sequence::create(MoveBy::create(0.2f, Vec2(20, 0)), ScaleTo::create(0.2f, 3.0f));
    original->setTag(7);
    Node* first = addNode();
    Node* second = addNode();
    first->runAction(original);
    startAndRun(0.2f);
    // Cloned halfway through the original's run, yet the copy has no target and starts from the
    // beginning: 0.2 s later the original has finished scaling while the copy has only finished
    // its move.
    auto* copy = original->clone();
    EXPECT_EQ(copy->getTarget(), nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.4f);
    second->runAction(copy);
    startAndRun(0.2f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 3.0f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 20.0f);
    EXPECT_FLOAT_EQ(second->getScaleX(), 1.0f);
    advance(0.2f);
    EXPECT_FLOAT_EQ(second->getScaleX(), 3.0f);

    // Every kind clones, including the wrappers, with the same length.
    const std::vector<FiniteTimeAction*> kinds = {
        MoveTo::create(1, Vec2(1, 2)), JumpTo::create(1, Vec2(1, 2), 3, 2), BezierTo::create(1, BezierConfig{}),
        ScaleBy::create(1, 2), RotateTo::create(1, 20), SkewBy::create(1, 1, 2), FadeIn::create(1),
        FadeOut::create(1), TintTo::create(1, 1, 2, 3), TintBy::create(1, 1, 2, 3), Blink::create(1, 3),
        DelayTime::create(1), Place::create(Vec2(1, 1)), Show::create(), Hide::create(), RemoveSelf::create(),
        ToggleVisibility::create(), CallFuncN::create([](Node*) {}), Spawn::create(DelayTime::create(1)),
        Repeat::create(DelayTime::create(0.5f), 2), EaseBounceInOut::create(DelayTime::create(1)),
        EaseElasticOut::create(DelayTime::create(1), 0.4f)};
    for (FiniteTimeAction* kind : kinds) {
        FiniteTimeAction* copy = kind->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, kind);
        EXPECT_FLOAT_EQ(copy->getDuration(), kind->getDuration());
    }
}

TEST_F(CompositeActionsTest, ReversesUndoWhereDefined)
{
    Node* node = addNode();
    // FadeIn ends opaque and its reverse fades back to 0, so the node must start at 0 for the
    // round trip to restore it.
    node->setOpacity(0);
    auto* there = Sequence::create(MoveBy::create(0.1f, Vec2(10, 20)), RotateBy::create(0.1f, 90),
                                   ScaleBy::create(0.1f, 2.0f), FadeIn::create(0.1f),
                                   JumpBy::create(0.1f, Vec2(5, 0), 10, 1),
                                   BezierBy::create(0.1f, BezierConfig{{6, 6}, {0, 3}, {3, 6}}));
    auto* back = there->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(Sequence::create(there, back));
    // Six steps of 0.1 s there and six back make 1.2 s.
    startAndRun(1.2f);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2::ZERO, 1e-3f));
    EXPECT_NEAR(node->getRotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-5f);
    EXPECT_EQ(node->getOpacity(), 0);

    // A move to a fixed point doesn't know its starting point in advance, so it has no reverse.
    // One such child, like the ScaleTo below, leaves the whole sequence without one.
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1), ScaleTo::create(1, 2))->reverse(), nullptr);
    EXPECT_NE(RepeatForever::create(RotateBy::create(1, 30))->reverse(), nullptr);
}
