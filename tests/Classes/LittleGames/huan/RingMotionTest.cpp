/*
 * Drives the circling action and compares where the node lands with points worked out by hand.
 * Most tests bypass the scene and call step() or update() themselves, so elapsed time is exact;
 * the last one runs the action on a staged node through the frame loop. A lap fraction t turns
 * into an angle of 2 pi t from the start angle, and that angle gives both position and rotation.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "LittleGames/huan/CircleAction.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

namespace {

constexpr float kPi = 3.14159265358979f;

class RingMotionTest : public enginetest::EngineTest {
protected:
    // Started on a fresh node, with the first step (which shows t = 0) already taken.
    CircleAction* start(float duration, const CircleConfig& config)
    {
        node = engine::Node::create();
        CircleAction* action = CircleAction::create(duration, config);
        action->startWithTarget(node);
        action->step(0.0f);
        return action;
    }
    engine::Node* node = nullptr;
};

TEST_F(RingMotionTest, PlacesAndTurnsTheNodeByTheLapFraction)
{
    struct Case {
        bool clockwise;
        float t;
        float x, y, rotation;
    };
    // The start angle of -pi/2 puts the node at the bottom, (0, -100). A quarter lap
    // counterclockwise reaches angle 0, so (100, 0) with rotation -90; clockwise it reaches -pi,
    // so (-100, 0) with rotation +90.
    const Case cases[] = {
        {false, 0.0f, 0.0f, -100.0f, 0.0f},
        {false, 0.25f, 100.0f, 0.0f, -90.0f},
        {true, 0.25f, -100.0f, 0.0f, 90.0f},
        {false, 0.5f, 0.0f, 100.0f, -180.0f},
    };
    for (const Case& c : cases) {
        CircleAction* action = start(2.0f, CircleConfig({0, 0}, 100.0f, -kPi / 2, 90.0f, c.clockwise, false));
        action->update(c.t);
        EXPECT_NEAR(node->getPositionX(), c.x, 1e-3f) << c.clockwise << " t=" << c.t;
        EXPECT_NEAR(node->getPositionY(), c.y, 1e-3f) << c.clockwise << " t=" << c.t;
        EXPECT_NEAR(node->getRotation(), c.rotation, 1e-3f) << c.clockwise << " t=" << c.t;
    }
}

TEST_F(RingMotionTest, RepeatCarriesTheTimePastTheEndIntoTheNextLap)
{
    const CircleConfig config({10, 20}, 50.0f, 0.0f, 90.0f, false, true);
    CircleAction* action = start(2.0f, config);
    action->step(1.9f);
    action->step(0.4f);  // elapsed 2.3: a new lap, 0.3 s into it
    EXPECT_NEAR(action->getElapsed(), 0.3f, 1e-4f);
    // 0.3 s of a 2 s lap is the fraction 0.15. The start angle is 0, so the lap angle can be used
    // as it is.
    const engine::Vec2 expected = action->getPositionByRadian(2 * kPi * 0.15f);
    EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3f);
    EXPECT_FALSE(action->isDone());

    // A long pause carries over at most one lap's worth: 7.5 s past is 1.5 s into the lap.
    action->step(1.7f + 7.5f);
    // The first 1.7 s complete the running lap (0.3 + 1.7 = 2); of the 7.5 s beyond it, three
    // whole laps are dropped: 7.5 - 6 = 1.5.
    EXPECT_NEAR(action->getElapsed(), 1.5f, 1e-3f);
}

TEST_F(RingMotionTest, WithoutRepeatItStaysAtTheEndAndIsNeverDone)
{
    CircleAction* action = start(1.0f, CircleConfig({0, 0}, 100.0f, 0.0f, 90.0f, false, false));
    // Five times the duration is held at t = 1, a full turn, so the node is back at its start
    // point (100, 0).
    action->step(5.0f);
    EXPECT_FALSE(action->isDone());
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);
}

TEST_F(RingMotionTest, RunsLapAfterLapOnAStagedNodeUntilItsActionsStop)
{
    engine::Scene* scene = runScene();
    engine::Node* runner = engine::Node::create();
    scene->addChild(runner);
    runner->runAction(CircleAction::create(1.0f, CircleConfig({0, 0}, 100.0f, 0.0f, 90.0f, false, true)));
    step(151);  // the first step only starts the lap; then two and a half laps
    // 150 frames are 2.5 laps, which ends opposite the start. One frame more or less would move y
    // by about 10, so the tolerance of 1 also catches a miscounted frame.
    EXPECT_NEAR(runner->getPositionX(), -100.0f, 1.0f);
    EXPECT_NEAR(runner->getPositionY(), 0.0f, 1.0f);

    runner->stopAllActions();
    const engine::Vec2 where = runner->getPosition();
    const float rotation = runner->getRotation();
    step(30);
    EXPECT_EQ(runner->getPosition(), where);
    EXPECT_EQ(runner->getRotation(), rotation);
}

} // namespace
