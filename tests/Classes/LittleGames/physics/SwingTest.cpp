// Swing: the falling rows and their gaps, the sideways drift a tap turns, the fall after a bar
// and the results that wait for the landing.
#include <gtest/gtest.h>

#include <algorithm>

#include "LittleGames/physics/SwingObstacleNode.h"
#include "LittleGames/physics/SwingScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/physics/OneTapFixture.h"

using namespace engine;

namespace {

// SetUp does not tap, so a test sees the rows waiting and has to start the run itself. Contacts
// are handed straight to the scene instead of waiting for a row to reach the ball.
class SwingTest : public onetaptest::OneTapFixture {
protected:
    void SetUp() override
    {
        OneTapFixture::SetUp();
        game = start<SwingScene>(&SwingScene::createPhysicsScene);
        ASSERT_NE(game, nullptr);
    }
    // Rows count from the lowest, which is the first to reach the ball. The cast is unchecked.
    SwingObstacleNode* row(size_t i) const { return static_cast<SwingObstacleNode*>(game->getObstacles().at(i)); }
    // Returns the first child body with the tag, or null. A null must not go on to meet, because
    // contact reads the first shape of both bodies.
    static PhysicsBody* partOf(SwingObstacleNode* row, int tag)
    {
        for (Node* child : row->getChildren())
            if (child->getPhysicsBody() != nullptr && child->getPhysicsBody()->getTag() == tag)
                return child->getPhysicsBody();
        return nullptr;
    }
    bool meet(PhysicsBody* a, PhysicsBody* b)
    {
        PhysicsContact c = contact(a, b);
        return game->onContactBegin(c);
    }
    PhysicsBody* ball() const { return game->getBall()->getPhysicsBody(); }

    SwingScene* game = nullptr;
};

TEST_F(SwingTest, SixRowsWaitAboveTheBallWithTheirGapsInTheMiddleFirstThenAnywhere)
{
    ASSERT_EQ(game->getObstacles().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // The first row waits at 0.75 H, the second at 1.15 H and the sixth at 2.75 H, so all but
        // the first start above the window.
        EXPECT_FLOAT_EQ(row(i)->getPositionY(), kH * (0.75f + 0.4f * i));
        EXPECT_EQ(row(i)->getIndex(), static_cast<int>(i) + 1);
        const float gap = row(i)->getRightBar()->getBoundingBox().getMinX() - row(i)->getLeftBar()->getBoundingBox().getMaxX();
        EXPECT_NEAR(gap, SwingObstacleNode::GAP, 0.1f);
    }
    EXPECT_FLOAT_EQ(game->getBall()->getPositionY(), 0.35f * kH);
    // A random gap may happen to fall in the middle, so one off-centre row among the 40 is enough.
    bool offCentre = false;
    for (int index = 1; index <= 40; ++index) {
        SwingObstacleNode* r = SwingObstacleNode::create(index);
        ASSERT_NE(r, nullptr);
        if (index <= SwingObstacleNode::ROWS_WITH_MIDDLE_GAP) {
            EXPECT_FLOAT_EQ(r->getCenterPosX(), kW / 2);
        }
        EXPECT_GE(r->getCenterPosX(), 0.3f * kW);
        EXPECT_LE(r->getCenterPosX(), 0.7f * kW);
        offCentre = offCentre || r->getCenterPosX() != kW / 2;
        // Only the rows before FIRST_SLIDING_INDEX have a sure answer. From there on a row may
        // slide or stand, so nothing is expected of it.
        if (index < SwingObstacleNode::FIRST_SLIDING_INDEX) {
            EXPECT_FALSE(r->getIsMoving()) << index;
        }
    }
    EXPECT_TRUE(offCentre);
}

TEST_F(SwingTest, TheFirstTapDriftsRightAndEachLaterTapTurnsTheDriftUntilAWallStopsIt)
{
    EXPECT_TRUE(game->getLeftArrow()->isVisible());
    EXPECT_TRUE(game->getRightArrow()->isVisible());
    ASSERT_NE(game->getGuideLabel(), nullptr);
    tap();
    EXPECT_FALSE(game->getGuideLabel()->isVisible());
    EXPECT_FALSE(game->getLeftArrow()->isVisible());
    EXPECT_TRUE(game->getRightArrow()->isVisible());
    EXPECT_FALSE(ball()->isGravityEnabled()) << "the ball keeps its height while it swings";
    const float speed = game->getHorizontialSpeed();
    step(5);
    // The drift grows by one fixed step a frame, so five frames add exactly five steps to the
    // speed read after the tap.
    EXPECT_FLOAT_EQ(game->getHorizontialSpeed(), speed + 5 * SwingScene::DRIFT_STEP) << "a change per frame";
    const float y = row(0)->getPositionY();
    step(6);
    // Rows fall 300 points a second, which is 5 a frame and 30 over these six frames.
    EXPECT_NEAR(row(0)->getPositionY(), y - 6 * 300 / 60.0f, 0.01f);

    tap();
    EXPECT_TRUE(game->getIsDirectLeft());
    EXPECT_TRUE(game->getLeftArrow()->isVisible());
    EXPECT_FALSE(game->getRightArrow()->isVisible());
    // Leftward until the wall: the ball stops against it with no speed.
    for (int i = 0; i < 120 && game->getBall()->getPositionX() > game->getBall()->getContentSize().width / 2; ++i) {
        game->getBall()->setPositionY(0.35f * kH);
        step();
    }
    // The position is that of the ball's centre, so half its width means that its left edge
    // touches the window's edge at 0. If the loop ran out of frames first, this check fails.
    EXPECT_FLOAT_EQ(game->getBall()->getPositionX(), game->getBall()->getContentSize().width / 2);
    EXPECT_FLOAT_EQ(game->getHorizontialSpeed(), 0);
}

TEST_F(SwingTest, APassedRowScoresOnceAndNotAfterTheRunHasEnded)
{
    tap();
    PhysicsBody* first = partOf(row(0), OneTapPhysics::TAG_SENSOR);
    // The same sensor is met twice, with the bodies in either order, and may score only the first
    // time.
    meet(ball(), first);
    meet(first, ball());
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    EXPECT_FALSE(meet(partOf(row(0), OneTapPhysics::TAG_OBSTACLE), partOf(row(1), OneTapPhysics::TAG_OBSTACLE)))
        << "two bars pass through each other";

    meet(ball(), partOf(row(1), OneTapPhysics::TAG_OBSTACLE));
    ASSERT_TRUE(game->isOver());
    // Rows lifted out of the falling ball's way may rise through it; the run is settled.
    meet(ball(), partOf(row(2), OneTapPhysics::TAG_SENSOR));
    // This sensor had never been met before, so it is the end of the run, and not the rule of one
    // score per sensor, that keeps the score at 1.
    EXPECT_EQ(game->getScore(), 1);
}

TEST_F(SwingTest, ABarDropsTheBallAndTheResultsComeASecondAfterItFirstLands)
{
    tap();
    // Half a second of play takes the ground block below 0, so that its return can be seen
    // afterwards.
    step(30);
    const float groundY = game->getGroundBlock()->getPositionY();
    ASSERT_LT(groundY, 0) << "the ground has been scrolling down";
    meet(ball(), partOf(row(0), OneTapPhysics::TAG_OBSTACLE));
    // A falling ball can strike more bars. The second contact must leave the ended run as it is
    // and, as checked below, schedule nothing.
    meet(ball(), partOf(row(1), OneTapPhysics::TAG_OBSTACLE));
    EXPECT_TRUE(game->isOver());
    EXPECT_TRUE(ball()->isGravityEnabled());
    EXPECT_FALSE(game->getLeftArrow()->isVisible() || game->getRightArrow()->isVisible());
    EXPECT_FALSE(game->onTouchBegan(nullptr, nullptr));
    EXPECT_FALSE(game->isScheduled(OneTapPhysicsLayer::GAME_OVER_KEY)) << "a bar schedules nothing; the landing does";
    // Ten frames are 0.167 s, just longer than the 0.15 s the ground needs to come back.
    step(10);
    EXPECT_NEAR(game->getGroundBlock()->getPositionY(), 0, 0.01f) << "the ground comes back in 0.15 s";

    // A landing, handed over before the real one: it keeps at most 100 points per second.
    ball()->setVelocity(Vec2(40, -900));
    // The sideways 40 is dropped and the fall of 900 is replaced by LANDING_SPEED. This contact
    // also starts the one-second wait.
    meet(game->getGroudBody(), ball());
    EXPECT_EQ(ball()->getVelocity(), Vec2(0, SwingScene::LANDING_SPEED));
    // The ball comes down on the ground meanwhile; neither that landing nor a bounce restarts
    // or repeats the wait.
    step(58);
    // 58 frames after the landing are 0.97 s, and three more make 1.02 s. No sensor was met, so
    // the score handed over is 0.
    EXPECT_TRUE(scores.empty());
    step(3);
    EXPECT_EQ(scores, std::vector<int>{0});
    // A wait begun anew by a later bounce would have run out within these 90 frames and added a
    // second entry.
    step(90);
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(SwingTest, ASlidingRowTurnsEightyPointsEitherWayOfItsStart)
{
    SwingObstacleNode* sliding = nullptr;
    // Whether a row slides is left to chance, so rows are made until one does. The limit of 200
    // keeps the search finite.
    for (int index = SwingObstacleNode::FIRST_SLIDING_INDEX; sliding == nullptr && index < 200; ++index) {
        SwingObstacleNode* r = SwingObstacleNode::create(index);
        if (r->getIsMoving())
            sliding = r;
    }
    ASSERT_NE(sliding, nullptr);
    // The slide limits are positions of the left bar, and the right bar is checked only by its
    // distance from it.
    const float start = sliding->getLeftBar()->getPositionX();
    EXPECT_FLOAT_EQ(sliding->getSlideMax(), start + 80);
    EXPECT_FLOAT_EQ(sliding->getSlideMin(), start - 80);
    const float gap = sliding->getRightBar()->getPositionX() - start;
    float lowest = start, highest = start;
    // 200 updates are 3.3 s, in which the row must travel 80 points to one limit and 160 to the
    // other. That takes a SLIDE_SPEED of at least 72.
    for (int i = 0; i < 200; ++i) {
        sliding->updateOne(1 / 60.0f);
        lowest = std::min(lowest, sliding->getLeftBar()->getPositionX());
        highest = std::max(highest, sliding->getLeftBar()->getPositionX());
        // Checked on every update, since both bars must turn on the same frame or the gap would
        // change width.
        EXPECT_NEAR(sliding->getRightBar()->getPositionX() - sliding->getLeftBar()->getPositionX(), gap, 0.01f);
    }
    // A row may run past its limit by one frame's travel before it turns.
    const float leg = SwingObstacleNode::SLIDE_SPEED / 60;
    EXPECT_GE(highest, start + 80);
    EXPECT_LE(highest, start + 80 + leg);
    EXPECT_LE(lowest, start - 80);
    EXPECT_GE(lowest, start - 80 - leg);
}

} // namespace
