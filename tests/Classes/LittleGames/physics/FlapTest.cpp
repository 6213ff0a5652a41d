// Flap through pipes: the pairs, their spawning, the moving pairs from a score of 4 and the
// scroll speed that rises with the score alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "LittleGames/physics/FlapObstacleNode.h"
#include "LittleGames/physics/FlapScene.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/physics/OneTapFixture.h"

using namespace engine;

namespace {

// The run is already under way when a test body begins, because SetUp pushes the scene and taps
// once. Tests then advance it frame by frame with the ball parked out of the way.
class FlapTest : public onetaptest::OneTapFixture {
protected:
    void SetUp() override
    {
        OneTapFixture::SetUp();
        game = start<FlapScene>(&FlapScene::createPhysicsScene);
        ASSERT_NE(game, nullptr);
        tap();
    }
    // A frame with the ball held above the top bars, which reach a window's height above the
    // window: nothing bounds it there.
    void stepAside(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            // Both resets are repeated each frame, since gravity acts during a run and one
            // placement alone would let the ball gather speed and drop back among the bars.
            game->getBall()->setPositionY(3 * kH);
            game->getBall()->getPhysicsBody()->setVelocity(Vec2::ZERO);
            step();
        }
    }
    FlapObstacleNode* newest() const
    {
        return game->getObstacles().empty() ? nullptr : static_cast<FlapObstacleNode*>(game->getObstacles().back());
    }
    // Spawns `count` pairs at a high scroll speed and counts the moving ones.
    int movingAmong(int count)
    {
        // The speed is still raised when the helper returns. At 3000 instead of 150, the same
        // spacing between pairs takes a twentieth of the frames.
        game->setHorizontialSpeed(3000);
        int spawned = 0, moving = 0;
        while (spawned < count) {
            // The countdown falls until a pair spawns and is then refilled, so a higher value
            // after the frame marks one spawn.
            const float countdown = game->getSpawnCountdown();
            stepAside();
            if (game->getSpawnCountdown() > countdown) {
                ++spawned;
                moving += newest()->getObstacleType() == FlapObstacleType_Moving ? 1 : 0;
            }
        }
        return moving;
    }

    FlapScene* game = nullptr;
};

TEST_F(FlapTest, PairsComeEveryTwoThirdsOfTheWidthWithTheirGapInTheUpperPartOfTheWindow)
{
    stepAside(85);
    EXPECT_TRUE(game->getObstacles().empty());
    stepAside(2);
    FlapObstacleNode* pair = newest();
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->getContentSize(), Size(50, 0.8f * kH));
    EXPECT_EQ(pair->getIndex(), 1);
    // Anchored at its middle top at (W, H): it spans 0.2 H to H.
    EXPECT_NEAR(pair->getBoundingBox().getMinY(), 0.2f * kH, 0.01f);
    EXPECT_NEAR(pair->getPositionX(), kW, 5);
    // The centre is measured from the pair's lower edge, which stands at 0.2 H. The limits below
    // therefore mean 0.35 H to 0.65 H within the pair.
    const float gapCentre = 0.2f * kH + pair->getCenterPosY();
    EXPECT_GE(gapCentre, 0.55f * kH);
    EXPECT_LE(gapCentre, 0.85f * kH);
    // The gap is 300 points between the bars' facing ends.
    EXPECT_NEAR(pair->getTopBar()->getBoundingBox().getMinY() - pair->getBottomBar()->getBoundingBox().getMaxY(),
                FlapObstacleNode::GAP, 0.01f);

    int frames = 0;
    while (game->getObstacles().size() < 2) {
        stepAside();
        ++frames;
    }
    // At 150 points a second a pair moves 2.5 points a frame, so 0.65 W takes 0.26 W frames. The
    // slack covers a first pair that appeared one frame before the count began.
    EXPECT_NEAR(frames, 0.65f * kW / 150 * 60, 2);
}

TEST_F(FlapTest, PairsStandUntilAScoreOfFourAndThenAboutHalfMove)
{
    EXPECT_EQ(movingAmong(20), 0);
    for (int i = 0; i < FlapScene::SCORE_BEFORE_MOVING; ++i)
        game->passCircle(nullptr, true);
    const int moving = movingAmong(40);
    // With even odds, 40 pairs give 20 moving on average with a deviation of about 3.2. The bounds
    // lie nearly four deviations out, so chance rarely fails the test.
    EXPECT_GT(moving, 8);
    EXPECT_LT(moving, 32);
}

TEST_F(FlapTest, TheScrollSpeedRisesFiveForEveryPairScoredAndAPairScoresOnce)
{
    while (newest() == nullptr)
        stepAside();
    FlapObstacleNode* pair = newest();
    PhysicsBody* sensor = nullptr;
    for (Node* child : pair->getChildren())
        if (child->getPhysicsBody() != nullptr && child->getPhysicsBody()->getTag() == OneTapPhysics::TAG_SENSOR)
            sensor = child->getPhysicsBody();
    ASSERT_NE(sensor, nullptr);
    for (int i = 0; i < 2; ++i) {
        PhysicsContact c = contact(sensor, game->getBall()->getPhysicsBody());
        game->onContactBegin(c);
    }
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_FLOAT_EQ(game->getHorizontialSpeed(), 155);
    // Ten seconds at 155 points a second scroll 1550 points, with the ball kept above the sensors
    // throughout.
    stepAside(600);
    EXPECT_EQ(game->getScore(), 1) << "a pair passed without its sensor neither scores nor costs";
    EXPECT_FLOAT_EQ(game->getHorizontialSpeed(), 155);
}

TEST_F(FlapTest, AMovingPairSwingsEightyPointsEitherWayAndStopsWithTheRun)
{
    FlapObstacleNode* pair = FlapObstacleNode::create(5, FlapObstacleType_Moving);
    ASSERT_NE(pair, nullptr);
    pair->setPosition(400, 900);
    game->addChild(pair);
    EXPECT_FLOAT_EQ(pair->getUpperLimit(), 980);
    EXPECT_FLOAT_EQ(pair->getLowerLimit(), 820);
    float lowest = 900, highest = 900;
    // Two seconds must cover 80 points to the first limit and 160 back to the other, which takes a
    // MOVE_SPEED of at least 120.
    for (int i = 0; i < 120; ++i) {
        pair->updateOne(1 / 60.0f);
        lowest = std::min(lowest, pair->getPositionY());
        highest = std::max(highest, pair->getPositionY());
    }
    // The pair may pass a limit before it turns, by no more than one frame's travel.
    const float leg = FlapObstacleNode::MOVE_SPEED / 60;
    EXPECT_GE(highest, 980);
    EXPECT_LE(highest, 980 + leg);
    EXPECT_LE(lowest, 820);
    EXPECT_GE(lowest, 820 - leg);

    for (int i = 0; i < FlapScene::SCORE_BEFORE_MOVING; ++i)
        game->passCircle(nullptr, true);
    while (newest() == nullptr || newest()->getObstacleType() != FlapObstacleType_Moving)
        movingAmong(1);
    FlapObstacleNode* moving = newest();
    game->gameOver();
    // The scroll speed is still 3000 here, so a pair that kept scrolling would show up as clearly
    // as one that kept swinging.
    const Vec2 at = moving->getPosition();
    step(30);
    EXPECT_EQ(moving->getPosition(), at) << "after the end moving pairs stop too";
}

} // namespace
