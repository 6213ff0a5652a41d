// Ring jump: spawning, the missed-ring penalty, scoring through the sensor and moving rings.
#include <gtest/gtest.h>

#include <algorithm>

#include "LittleGames/physics/CircleJumpNode.h"
#include "LittleGames/physics/CircleJumpScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/physics/OneTapFixture.h"

using namespace engine;

namespace {

// Plays the run with the ball held above the rings or with contacts made by hand, so scoring does
// not depend on steering. Holding the ball lets the rings scroll beneath it as misses, while a
// made contact goes straight to the scene's handler with the sensor or the rim of a chosen ring.
// Spawn distances, heights, speed and score are then read from the scene. The last test moves a
// single ring on its own, outside the scroll.
class CircleJumpTest : public onetaptest::OneTapFixture {
protected:
    void SetUp() override
    {
        OneTapFixture::SetUp();
        game = start<CircleJumpScene>(&CircleJumpScene::createPhysicsScene);
        ASSERT_NE(game, nullptr);
        tap();
    }
    // A frame with the ball held high above the rings, so that they pass under it untouched.
    void stepAbove(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            // Height and velocity are set before every frame, otherwise gravity would add up and
            // pull the ball down into the rings.
            game->getBall()->setPositionY(kH - 50);
            game->getBall()->getPhysicsBody()->setVelocity(Vec2::ZERO);
            step();
        }
    }
    CircleJumpNode* newest() const
    {
        // New rings are appended, so the last one is the newest; null means that none has come
        // yet, which callers use to wait for the first.
        return game->getObstacles().empty() ? nullptr : static_cast<CircleJumpNode*>(game->getObstacles().back());
    }
    static PhysicsBody* partOf(CircleJumpNode* ring, int tag)
    {
        // The bodies sit on the ring's child nodes. Children without a body are skipped, and a tag
        // that is not found gives null.
        for (Node* child : ring->getChildren())
            if (child->getPhysicsBody() != nullptr && child->getPhysicsBody()->getTag() == tag)
                return child->getPhysicsBody();
        return nullptr;
    }
    void touch(CircleJumpNode* ring, int tag)
    {
        // The handler is called directly, so the ball need not be anywhere near the ring.
        PhysicsContact c = contact(game->getBall()->getPhysicsBody(), partOf(ring, tag));
        game->onContactBegin(c);
    }

    CircleJumpScene* game = nullptr;
};

TEST_F(CircleJumpTest, RingsComeAfterTheirScrollMidHeightFirstAndMoveOnlyOnceFiveArePassed)
{
    // The scroll makes 2.5 points a frame: 85 frames give 212.5, short of 216, and two more give
    // 217.5.
    stepAbove(85); // 0.3 W is 216 points, 86.4 frames at 150 points per second
    EXPECT_TRUE(game->getObstacles().empty());
    stepAbove(2);
    ASSERT_NE(newest(), nullptr);
    EXPECT_NEAR(newest()->getPositionX(), 1.5f * kW, 5);
    EXPECT_FLOAT_EQ(newest()->getPositionY(), 0.5f * kH);
    EXPECT_NEAR(game->getSpawnCountdown(), 0.65f * kW, 5) << "the overshoot is dropped";

    // Faster, to see many rings; each one passed under the ball counts (as a miss).
    game->setHorizontialSpeed(3000);
    int spawned = 0, moving = 0, standing = 0;
    // The frame limit ends the loop even if rings stop coming.
    for (int frame = 0; frame < 2000 && spawned < 40; ++frame) {
        // Read before the frame, because a ring made in it is chosen by the count as it stood
        // before.
        const int passedBefore = game->getRingsPassed();
        const float countdown = game->getSpawnCountdown();
        stepAbove();
        CircleJumpNode* ring = newest();
        // The countdown falls on ordinary frames and is set up again by a spawn, so a value that
        // did not fall marks a new ring.
        if (game->getSpawnCountdown() < countdown)
            continue; // a frame without a spawn: the countdown was only reduced
        ++spawned;
        if (passedBefore < CircleJumpScene::RINGS_BEFORE_RANDOM_HEIGHT)
            EXPECT_FLOAT_EQ(ring->getPositionY(), 0.5f * kH);
        else
            EXPECT_TRUE(ring->getPositionY() >= 0.3f * kH && ring->getPositionY() < 0.7f * kH) << ring->getPositionY();
        if (passedBefore < CircleJumpScene::RINGS_BEFORE_MOVING)
            EXPECT_FALSE(ring->getIsVerticalMoving());
        else
            ++(ring->getIsVerticalMoving() ? moving : standing);
    }
    // Both kinds must turn up, since a ring made after the first five have passed may move or
    // stand.
    EXPECT_GT(moving, 5);
    EXPECT_GT(standing, 5);
    EXPECT_LE(game->getObstacles().size(), 4u) << "rings beyond the left edge leave at later spawns";
}

TEST_F(CircleJumpTest, ARingFlownThroughScoresOnceAndARingPassedOutsideCostsFive)
{
    while (newest() == nullptr)
        stepAbove();
    CircleJumpNode* first = newest();
    touch(first, OneTapPhysics::TAG_SENSOR);
    // The second touch of the same sensor must add neither a point nor speed.
    touch(first, OneTapPhysics::TAG_SENSOR);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_TRUE(first->getIsPassed());
    // The scroll starts at 150, and each ring adds 5 whether flown through or missed.
    EXPECT_FLOAT_EQ(game->getHorizontialSpeed(), 155);

    // The first ring then scrolls past the ball without a second score; the next one is missed.
    while (game->getRingsPassed() < 2)
        stepAbove();
    EXPECT_EQ(game->getScore(), 1 - CircleJumpScene::PENALTY);
    EXPECT_FLOAT_EQ(game->getHorizontialSpeed(), 160) << "a missed ring speeds the scroll up too";
    ASSERT_NE(game->getScoreLabel(), nullptr);
    // The score is 1 - 5 = -4, and the label writes the minus as a slash.
    EXPECT_EQ(game->getScoreLabel()->getString(), "/4");
}

TEST_F(CircleJumpTest, ARimEndsTheRunAfterTheSensorScoredAndTheRingsStopWhereTheyAre)
{
    while (newest() == nullptr)
        stepAbove();
    CircleJumpNode* ring = newest();
    touch(ring, OneTapPhysics::TAG_SENSOR);
    // The sensor's point comes first and must survive the end of the run.
    touch(ring, OneTapPhysics::TAG_OBSTACLE);
    EXPECT_TRUE(game->isOver());
    EXPECT_EQ(game->getScore(), 1);
    const float x = ring->getPositionX();
    const size_t rings = game->getObstacles().size();
    // After 50 frames nothing may have scrolled or spawned, and the score is handed over within
    // the next 20.
    step(50);
    EXPECT_FLOAT_EQ(ring->getPositionX(), x);
    EXPECT_EQ(game->getObstacles().size(), rings);
    EXPECT_EQ(ring->getAssociatedBackedSprite()->getPosition(), ring->getPosition())
        << "the back half stays with its ring";
    step(20);
    EXPECT_EQ(scores, std::vector<int>{1});
}

TEST_F(CircleJumpTest, AMovingRingTurnsSixtyPointsEitherWayOfWhereItEntered)
{
    CircleJumpNode* ring = CircleJumpNode::create(true);
    ASSERT_NE(ring, nullptr);
    // The turning points are taken from the height at which the ring is added, so the position is
    // set first: 500 gives 560 and 440.
    ring->setPosition(300, 500);
    ring->setIsMovingUp(true);
    game->addChild(ring);
    EXPECT_FLOAT_EQ(ring->getUpperLimit(), 560);
    EXPECT_FLOAT_EQ(ring->getLowerLimit(), 440);
    float lowest = 500, highest = 500;
    for (int i = 0; i < 40; ++i) {
        // Forty steps of 25 make 1000 points of travel, enough to turn at both limits. A turn may
        // come one step late, hence the 25 allowed beyond each limit.
        ring->changePosY(25);
        lowest = std::min(lowest, ring->getPositionY());
        highest = std::max(highest, ring->getPositionY());
    }
    EXPECT_GE(highest, 560);
    EXPECT_LE(highest, 560 + 25);
    EXPECT_LE(lowest, 440);
    EXPECT_GE(lowest, 440 - 25);
}

} // namespace
