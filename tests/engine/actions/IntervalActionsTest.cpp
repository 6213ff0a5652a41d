/*
 * Runs the interval and instant actions on real nodes and checks what they leave behind. Two
 * tables cover the broad rules: changes pass through the node's setters, and an action ends
 * exactly on its target and is then removed. The single tests cover values halfway, several
 * actions moving one node, changes from outside during a move, durations of zero and blinking. A
 * small derived action at the end shows what a subclass can rely on when it restarts its own
 * clock. Each test adds its nodes through the fixture and then moves time on by frames or seconds.
 */
#include <functional>

#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;
using actiontest::RecordingNode;

namespace {

struct SetterCase {
    const char* setter;
    // A factory instead of a finished action, so each action is created just before its node runs
    // it.
    std::function<FiniteTimeAction*()> make;
};

struct EndStateCase {
    const char* name;
    // Sets the state the action starts from; null when a fresh node will do.
    std::function<void(Node*)> prepare;
    std::function<FiniteTimeAction*()> make;
    std::function<void(Node*)> check;
};

} // namespace

class IntervalActionsTest : public ActionTest {};

// Game nodes override the setters (a label that fades its children, a sprite that snaps to
// pixels); actions must go through them instead of writing the fields.
TEST_F(IntervalActionsTest, ActionsChangeNodesThroughTheirVirtualSetters)
{
    // The pairs scaleX/scaleY and skewX/skewY are covered by different actions, so an action that
    // skips one of the axis setters shows up.
    const SetterCase cases[] = {
        {"position", [] { return MoveBy::create(0.1f, Vec2(10, 0)); }},
        {"position", [] { return JumpBy::create(0.1f, Vec2(10, 0), 5, 1); }},
        {"position", [] { return BezierBy::create(0.1f, BezierConfig{{10, 0}, {0, 5}, {5, 5}}); }},
        {"position", [] { return Place::create(Vec2(3, 4)); }},
        {"scaleX", [] { return ScaleTo::create(0.1f, 2.0f); }},
        {"scaleY", [] { return ScaleBy::create(0.1f, 1.0f, 2.0f); }},
        {"rotation", [] { return RotateBy::create(0.1f, 90); }},
        {"rotation", [] { return RotateTo::create(0.1f, 90); }},
        {"skewX", [] { return SkewTo::create(0.1f, 10, 0); }},
        {"skewY", [] { return SkewBy::create(0.1f, 0, 10); }},
        {"opacity", [] { return FadeOut::create(0.1f); }},
        {"opacity", [] { return FadeTo::create(0.1f, 100); }},
        {"color", [] { return TintTo::create(0.1f, 10, 20, 30); }},
        {"color", [] { return TintBy::create(0.1f, -10, 0, 0); }},
        {"visible", [] { return Blink::create(0.1f, 2); }},
        {"visible", [] { return Hide::create(); }},
        {"visible", [] { return ToggleVisibility::create(); }},
    };
    for (const auto& c : cases) {
        auto* node = addNode<RecordingNode>();
        node->runAction(c.make());
        // Instant actions such as Place and Hide get the same 0.1 s as the others; they are done
        // long before it is over.
        startAndRun(0.1f);
        EXPECT_TRUE(node->reached(c.setter)) << c.setter;
    }
}

TEST_F(IntervalActionsTest, EachKindEndsOnItsTargetState)
{
    // Angles show the difference between By and To. RotateBy adds without wrapping: 30 + 360 =
    // 390. RotateTo from 350 to 10 turns 20 degrees onwards and ends at 370, not at 10. From 765
    // it first drops two whole turns to 45, then turns back 90 to -45. TintBy clamps each channel:
    // 250 + 20 stops at 255 and 5 - 20 stops at 0.
    const EndStateCase cases[] = {
        {"MoveTo", nullptr, [] { return MoveTo::create(0.2f, Vec2(30, -40)); },
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(30, -40), 1e-4f)); }},
        {"ScaleTo x/y", nullptr, [] { return ScaleTo::create(0.2f, 1.0f, 0.8f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f); EXPECT_FLOAT_EQ(n->getScaleY(), 0.8f); }},
        {"ScaleBy", [](Node* n) { n->setScale(2.0f); }, [] { return ScaleBy::create(0.2f, 1.5f); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getScaleX(), 3.0f); EXPECT_FLOAT_EQ(n->getScaleY(), 3.0f); }},
        {"RotateBy turns on from the current angle", [](Node* n) { n->setRotation(30); },
         [] { return RotateBy::create(0.2f, 360); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 390.0f); }},
        {"RotateTo takes the short way", [](Node* n) { n->setRotation(350); },
         [] { return RotateTo::create(0.2f, 10); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 370.0f); }},
        {"RotateTo forgets whole turns", [](Node* n) { n->setRotation(720 + 45); },
         [] { return RotateTo::create(0.2f, -45); }, [](Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), -45.0f); }},
        {"SkewBy", [](Node* n) { n->setSkewX(5); }, [] { return SkewBy::create(0.2f, 10, -10); },
         [](Node* n) { EXPECT_FLOAT_EQ(n->getSkewX(), 15.0f); EXPECT_FLOAT_EQ(n->getSkewY(), -10.0f); }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.2f); },
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeTo", nullptr, [] { return FadeTo::create(0.2f, 128); }, [](Node* n) { EXPECT_EQ(n->getOpacity(), 128); }},
        {"TintTo", nullptr, [] { return TintTo::create(0.2f, 10, 20, 30); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(10, 20, 30)); }},
        {"TintBy stops at the channel's ends", [](Node* n) { n->setColor(Color3B(250, 5, 100)); },
         [] { return TintBy::create(0.2f, 20, -20, 10); },
         [](Node* n) { EXPECT_EQ(n->getColor(), Color3B(255, 0, 110)); }},
        {"JumpTo lands on the spot", nullptr, [] { return JumpTo::create(0.2f, Vec2(100, 0), 50, 3); },
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(100, 0), 1e-3f)); }},
        {"BezierTo ends at its end point", [](Node* n) { n->setPosition(10, 10); },
         [] { return BezierTo::create(0.2f, BezierConfig{{50, 60}, {0, 100}, {40, 100}}); },
         [](Node* n) { EXPECT_TRUE(n->getPosition().fuzzyEquals(Vec2(50, 60), 1e-3f)); }},
        {"ToggleVisibility", nullptr, [] { return ToggleVisibility::create(); },
         [](Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"Show", [](Node* n) { n->setVisible(false); }, [] { return Show::create(); },
         [](Node* n) { EXPECT_TRUE(n->isVisible()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        // An empty std::function throws when called, hence the test. The preparation has to come
        // before the action starts, because relative actions take their starting values from the
        // node.
        if (c.prepare)
            c.prepare(node);
        node->runAction(c.make());
        startAndRun(0.2f);
        // A finished action must leave the node by itself, without a stop call.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        c.check(node);
    }
}

TEST_F(IntervalActionsTest, ValuesInBetweenFollowTheElapsedTime)
{
    Node* node = addNode();
    node->setOpacity(200);
    // The move and the hop share the position: x comes from the move alone and y from the hop
    // alone, so each can be read separately. Halfway, x is 100 * 0.5, the opacity 200 * 0.5, and
    // the hop is at its full 40.
    node->runAction(MoveTo::create(0.4f, Vec2(100, 0)));
    node->runAction(FadeTo::create(0.4f, 0));
    node->runAction(JumpBy::create(0.4f, Vec2::ZERO, 40, 1));
    startAndRun(0.2f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 40.0f, 1e-3f);  // the top of the hop
    EXPECT_EQ(node->getOpacity(), 100);
}

// A tile that advances three cells runs three moves of one cell at once; they must add up.
TEST_F(IntervalActionsTest, SimultaneousMovesAddUp)
{
    Node* tile = addNode();
    tile->setPosition(45, 45);
    for (int i = 0; i < 3; ++i)
        tile->runAction(MoveBy::create(0.1f, Vec2(90, 0)));
    startAndRun(0.1f);
    // If each move wrote its own start plus offset, the last one would win and the tile would stop
    // at 45 + 90 = 135.
    EXPECT_FLOAT_EQ(tile->getPositionX(), 45.0f + 270.0f);
    EXPECT_FLOAT_EQ(tile->getPositionY(), 45.0f);

    // The same rule across different kinds of action. From the origin the offsets are (0, 60),
    // (40, 0) and (-10, 0), which add up to (30, 60); the hops and the curve's control points
    // leave nothing behind at the end.
    Node* ball = addNode();
    ball->runAction(JumpBy::create(0.3f, Vec2(0, 60), 20, 2));
    ball->runAction(BezierBy::create(0.3f, BezierConfig{{40, 0}, {10, 30}, {30, 30}}));
    ball->runAction(MoveTo::create(0.3f, Vec2(-10, 0)));
    startAndRun(0.3f);
    EXPECT_TRUE(ball->getPosition().fuzzyEquals(Vec2(30, 60), 1e-3f));
}

// The finger drags a piece while its lift move still runs: the drag is kept.
TEST_F(IntervalActionsTest, OutsideChangesDuringAMoveAreKept)
{
    Node* piece = addNode();
    piece->runAction(MoveTo::create(0.4f, Vec2(0, 20)));
    // Five frames are about 0.08 s of the 0.4 s move, so both drags fall well inside it.
    step(5);
    piece->setPosition(piece->getPosition() + Vec2(35, 0));
    step(5);
    piece->setPosition(piece->getPosition() + Vec2(-5, 7));
    // Longer than the time left, so the move is surely over. Its own (0, 20) plus the drags (35,
    // 0) and (-5, 7) makes (30, 27).
    advance(0.4f);
    EXPECT_TRUE(piece->getPosition().fuzzyEquals(Vec2(30, 27), 1e-4f));
}

// "Vanish at once" and "jump to scale 0" are actions of 0 s: they happen on the next
// action step, as does whatever follows them in a sequence.
TEST_F(IntervalActionsTest, ZeroDurationsHappenOnTheNextStep)
{
    Node* node = addNode();
    bool called = false;
    node->runAction(Sequence::create(FadeOut::create(0), ScaleTo::create(0, 0.0f, 1.0f),
                                     MoveTo::create(0, Vec2(7, 8)), CallFunc::create([&] { called = true; })));
    node->runAction(Blink::create(0, 3));
    // Running an action changes nothing yet; the node stays as it was until the step below.
    EXPECT_EQ(node->getOpacity(), 255);
    // One step must carry all four children of the sequence, not one child per frame.
    step();
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_TRUE(called);
    // A blink of 0 s has no time to hide the node and must not leave it hidden.
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(IntervalActionsTest, BlinkTogglesThenRestoresTheVisibility)
{
    Node* shown = addNode();
    shown->runAction(Blink::create(1.0f, 4));
    std::vector<bool> seen;
    // 61 steps for a blink of 60 frames, as the first tick only starts the clock.
    for (int frame = 0; frame <= 60; ++frame) {
        step();
        seen.push_back(shown->isVisible());
    }
    int changes = 0;
    for (size_t i = 1; i < seen.size(); ++i)
        changes += seen[i] != seen[i - 1];
    // Four cycles have eight switches. If the first hide falls on the very first step, it comes
    // before the first sample and seven remain to be counted.
    EXPECT_GE(changes, 7);  // four hide-and-show cycles
    EXPECT_TRUE(shown->isVisible());

    Node* hidden = addNode();
    hidden->setVisible(false);
    hidden->runAction(Blink::create(1.0f, 4));
    // The blink gives back the visibility it found, so a node that was hidden must not appear at
    // the end.
    startAndRun(1.0f);
    EXPECT_FALSE(hidden->isVisible());

    // Stopped halfway through a hidden phase, the node comes back.
    Node* stopped = addNode();
    stopped->runAction(Blink::create(1.0f, 1));
    // Ten frames of a single one-second cycle lie in its hidden phase; the assertion below makes
    // sure of that, or the stop would prove nothing.
    step(10);
    ASSERT_FALSE(stopped->isVisible());
    stopped->stopAllActions();
    EXPECT_TRUE(stopped->isVisible());
}

// A user-derived interval action: one lap per duration, never done (a runner circling).
namespace {
// Wraps its own clock: before each base step it looks whether that step would complete the lap
// and, if so, counts it and asks for a fresh start.
class LapAction : public ActionInterval {
public:
    static LapAction* create(float lap) { return createAutoreleased<LapAction>(lap); }
    // Takes over only the duration; the lap count and the last t start anew in the copy.
    LapAction* clone() const override { return create(_duration); }
    // Keeps the action from being removed when its duration is over.
    bool isDone() const override { return false; }
    void step(float dt) override
    {
        // The test has to come before the base step, while _elapsed still holds the old time.
        // Setting _firstTick makes the base step begin the interval again; while it is set, no lap
        // can be counted.
        if (!_firstTick && _elapsed + dt >= _duration) {
            ++laps;
            _firstTick = true;
        }
        ActionInterval::step(dt);
    }
    void update(float t) override { lastT = t; }

    int laps = 0;
    // Outside the range 0 to 1, so a t that was never delivered can be told from a real one.
    float lastT = -1.0f;
};
} // namespace

TEST_F(IntervalActionsTest, UserDerivedIntervalActionRunsForever)
{
    Node* runner = addNode();
    auto* lap = LapAction::create(0.5f);
    runner->runAction(lap);
    startAndRun(0.25f);
    EXPECT_NEAR(lap->lastT, 0.5f, 1e-3f);
    advance(2.0f);
    // 2.25 s in all hold four laps of 0.5 s; asking for three leaves room for ticks at the edge of
    // a lap.
    EXPECT_GE(lap->laps, 3);
    EXPECT_EQ(runner->getNumberOfRunningActions(), 1u);
}
