/*
 * Runs the FlySky game in a real physics scene and checks its rules for throwing the ball,
 * contacts, obstacles, scoring and the moving view. The setup pushes the scene over a base scene
 * and steps one frame, which places the first obstacle, so tests begin with a column of one. Most
 * tests then call the game's touch, contact and scoring handlers directly and read the result at
 * once, stepping frames where movement matters. The obstacles live in a singleton pool that
 * outlasts the scene, which is why leaving the game has to empty it.
 */
#include <vector>

#include "LittleGames/flysky/FlySky.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsWorld.h"
#include "LittleGames/Obstacle.h"
#include "LittleGames/ObstacleManaer.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Random.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

using namespace engine;

namespace {

// Expected places are fractions of this height: the ball starts at 0.35 of it, 448; the ground is
// 0.3 high, 384; the first obstacle stands at 0.7, 896; and the gap between obstacles is 0.6, 768.
constexpr float kW = 720;
constexpr float kH = 1280;

class FlySkyTest : public minitest::MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        // The size is set before the scene is created because the game's places and sizes are
        // fractions of it. The base scene goes in first so that leaving the game has somewhere to
        // return to.
        manager()->setWinSize(Size(kW, kH));
        base = runScene();
        Scene* scene = FlySky::createPhysicsScene();
        ASSERT_NE(scene, nullptr);
        manager()->pushScene(scene);
        step();
        // The game is taken as the scene's first child; the cast gives null if another type stands
        // there.
        game = dynamic_cast<FlySky*>(scene->getChildren().at(0));
        ASSERT_NE(game, nullptr);
    }
    PhysicsBody* ball() { return game->getBall()->getPhysicsBody(); }
    // A contact of the ball with a body of that tag, as the world reports it.
    bool touchBall(int tag)
    {
        // The reference keeps the made-up body alive until the handler returns.
        RefPtr<PhysicsBody> other(PhysicsBody::createBox(Size(10, 10)));
        other->setTag(tag);
        // The contact is handed to the handler without stepping the world, so its effects can be
        // checked immediately and the other body needs no place near the ball.
        PhysicsContact contact(nullptr, ball()->getFirstShape(), other->getFirstShape(), PhysicsContact::EventCode::BEGIN);
        return game->onContactBegin(contact);
    }

    Scene* base = nullptr;
    FlySky* game = nullptr;
};

TEST_F(FlySkyTest, EnteringCountsAPlayAndSetsTheBallBobbingAboveTheGround)
{
    EXPECT_EQ(store()->getIntegerForKey("playMode_05", 0), 1);
    EXPECT_FLOAT_EQ(game->getWord()->getGravity().y, -900.0f);
    ASSERT_NE(ball(), nullptr);
    EXPECT_FALSE(ball()->isGravityEnabled());
    EXPECT_FLOAT_EQ(game->getGround()->getContentSize().height, 0.3f * kH);
    EXPECT_EQ(game->getGround()->getOpacity(), 200);
    EXPECT_EQ(game->getScoreLabel()->getString(), "0");
    const float start = 0.35f * kH;
    float highest = start;
    // The peak may fall on any frame of the bob, so the highest of 30 frames is kept: 448 plus 25
    // gives 473.
    for (int i = 0; i < 30; ++i) {
        step();
        highest = std::max(highest, game->getBall()->getPositionY());
    }
    EXPECT_NEAR(highest, start + 25, 1.0f);
}

TEST_F(FlySkyTest, TheColumnStartsWithWallsAndRisesBySixTenthsOfTheWindow)
{
    // The first frame placed the first obstacle.
    ASSERT_NE(game->getLastObstacle(), nullptr);
    EXPECT_FLOAT_EQ(game->getLastObstacle()->getPositionY(), 0.7f * kH);
    // A fixed seed makes the random kinds the same on each run, so the search for arms at the end
    // cannot fail by chance.
    Random::seed(3);
    std::vector<int> kinds;
    float previous = game->getLastObstacle()->getPositionY();
    // The count starts at one, so the loop adds 39 obstacles, and kinds[0] is the second in the
    // column.
    while (game->getObstacleCount() < 40) {
        game->createNextObstacle();
        EXPECT_FLOAT_EQ(game->getLastObstacle()->getPositionY(), previous + 0.6f * kH);
        previous = game->getLastObstacle()->getPositionY();
        kinds.push_back(game->getLastObstacle()->getObType());
    }
    // kinds[i] is the obstacle made after i + 1 others.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(kinds[i], OBSTACLE_WALLS) << i;
    // This relies on the order of the kinds' values: anything up to OBSTACLE_BARS may appear in
    // this stretch, and later kinds may not.
    for (int i = 3; i < 6; ++i)
        EXPECT_LE(kinds[i], OBSTACLE_BARS) << i;
    EXPECT_NE(std::find(kinds.begin() + 6, kinds.end(), OBSTACLE_ARMS), kinds.end());
}

TEST_F(FlySkyTest, ATapThrowsTheBallUpAndATapAfterTheEndIsRefused)
{
    EXPECT_TRUE(game->onTouchBegan(nullptr, nullptr));
    EXPECT_TRUE(ball()->isGravityEnabled());
    // The throw sets the speed within the touch handler itself, before any frame has passed.
    EXPECT_FLOAT_EQ(ball()->getVelocity().y, 750.0f);
    step(10);
    // Ten frames at 750 less gravity's 900 carry the ball about 125 - 12.5, or 112, so a margin of
    // 50 tells a throw from the 25 of the bobbing.
    EXPECT_GT(game->getBall()->getPositionY(), 0.35f * kH + 50);

    game->gameOver(false);
    EXPECT_TRUE(game->getIsGameOver());
    EXPECT_FALSE(game->onTouchBegan(nullptr, nullptr));
}

TEST_F(FlySkyTest, ContactsAreToldByTheSumOfTheirTags)
{
    // The order matters: once play is over it stays so for the rest of the test, so the two tags
    // that must not end it come before the obstacle's.
    EXPECT_TRUE(touchBall(1));  // the ground: the results, not the end of play
    EXPECT_TRUE(game->getIsGameOverCallBack());
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_TRUE(touchBall(16));  // nothing of the game's
    EXPECT_FALSE(game->getIsGameOver());
    EXPECT_TRUE(touchBall(4));  // an obstacle part
    EXPECT_TRUE(game->getIsGameOver());

    RefPtr<PhysicsBody> a(PhysicsBody::createBox(Size(10, 10)));
    RefPtr<PhysicsBody> b(PhysicsBody::createBox(Size(10, 10)));
    a->setTag(4);
    b->setTag(4);
    PhysicsContact parts(nullptr, a->getFirstShape(), b->getFirstShape(), PhysicsContact::EventCode::BEGIN);
    // False tells the physics world to ignore the pair, so touching parts do not push each other
    // away.
    EXPECT_FALSE(game->onContactBegin(parts));  // two parts never collide
}

TEST_F(FlySkyTest, TheFloorEndsTheRunWithTheBallPutBackAtTheWindowCentre)
{
    EXPECT_TRUE(touchBall(8));
    EXPECT_TRUE(game->getIsGameOver());
    EXPECT_FLOAT_EQ(game->getBall()->getPositionY(), kH / 2);
    // Forty frames, two thirds of a second, give the moves started by the fall time to finish.
    step(40);
    EXPECT_FLOAT_EQ(game->getObstacleLayer()->getPositionY(), kH / 2);  // the column moved up
    EXPECT_FLOAT_EQ(game->getGround()->getPositionY(), 0.0f);
}

TEST_F(FlySkyTest, AFastLandingBecomesASmallHopAndASlowOneIsLeftAlone)
{
    // The speed counts by its size, not its direction: 300 up is cut to 100 just as 300 down is
    // turned into it, while 80 is too slow to change.
    const struct {
        float vy;
        float after;
    } cases[] = {{-300, 100}, {300, 100}, {-80, -80}};
    for (const auto& c : cases) {
        ball()->setVelocity(Vec2(0, c.vy));
        touchBall(1);
        EXPECT_FLOAT_EQ(ball()->getVelocity().y, c.after) << c.vy;
    }
}

TEST_F(FlySkyTest, AnObstacleScoresOnceTheBallIsStrictlyAboveItsTopOneAFrame)
{
    // Adds a second obstacle to the one from the first frame, so that two can be passed at once.
    game->createNextObstacle();
    Obstacle* first = nullptr;
    Obstacle* second = game->getLastObstacle();
    // The pool groups obstacles by kind, and both may share a kind or not, so the first is found
    // as the one that is not the newest.
    for (const auto& kind : CSingleton<ObstacleManaer>::getInstance()->getObstacleMap())
        for (Obstacle* obstacle : kind.second)
            if (obstacle != second)
                first = obstacle;
    ASSERT_NE(first, nullptr);
    game->getBall()->stopAllActions();

    // Exactly at the top edge is not yet past it, hence no point.
    game->getBall()->setPositionY(first->getPositionY() + first->getObsHeight());
    game->passObs();
    EXPECT_EQ(game->getScore(), 0);

    // The ball is now above both tops, yet one call scores one obstacle: the score goes 1, then 2,
    // and the third call finds nothing left to count.
    game->getBall()->setPositionY(second->getPositionY() + second->getObsHeight() + 1);
    game->passObs();
    EXPECT_EQ(game->getScore(), 1);
    game->passObs();
    EXPECT_EQ(game->getScore(), 2);
    game->passObs();
    EXPECT_EQ(game->getScore(), 2);
    EXPECT_TRUE(first->getHadPassed() && second->getHadPassed());
    EXPECT_EQ(game->getScoreLabel()->getString(), "2");
}

TEST_F(FlySkyTest, TheViewFollowsTheBallAndTheGroundSinksWithoutRising)
{
    // The frame's update reads the ball where the test puts it, before the world steps.
    game->onTouchBegan(nullptr, nullptr);
    // Cancels the throw's 750, so that the view answers to the places set here and hardly to the
    // ball's own motion.
    ball()->setVelocity(Vec2(0, 0));
    game->getBall()->setPositionY(0.35f * kH + 100);
    step();
    EXPECT_NEAR(game->getGround()->getPositionY(), -100, 0.5f);
    // The ball comes back down by 100, but the ground keeps the depth it reached.
    game->getBall()->setPositionY(0.35f * kH);
    step();
    EXPECT_NEAR(game->getGround()->getPositionY(), -100, 0.5f);

    // The ball is at 1140, which is 500 above the centre, so the layer moves down by 500. It is
    // also 692 above its start, more than the ground's height of 384, where the sinking stops.
    game->getBall()->setPositionY(kH / 2 + 500);
    step();
    EXPECT_NEAR(game->getWorldLayer()->getPositionY(), -500, 0.5f);
    EXPECT_NEAR(game->getGround()->getPositionY(), -0.3f * kH, 0.5f);  // never deeper than its height
}

TEST_F(FlySkyTest, TheBackKeyLeavesWithoutResultsAndEmptiesThePool)
{
    game->onKeyReleased(6, nullptr);
    step(2);
    EXPECT_EQ(manager()->getRunningScene(), base);
    // The kinds may stay in the map as long as their lists are empty. Obstacles left in the shared
    // pool would otherwise outlive the scene they stood in.
    for (const auto& kind : CSingleton<ObstacleManaer>::getInstance()->getObstacleMap())
        EXPECT_TRUE(kind.second.empty());
}

} // namespace
