// Boots the app headless, starts each one-tap physics challenge through the launcher and plays
// it with taps, as a player would, until the run ends in the challenge results with its score.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LittleGames/physics/CircleJumpNode.h"
#include "LittleGames/physics/CircleJumpScene.h"
#include "LittleGames/physics/CrossingRoad.h"
#include "LittleGames/physics/CrossingRoadLine.h"
#include "LittleGames/physics/CrossingScene.h"
#include "LittleGames/physics/FlapObstacleNode.h"
#include "LittleGames/physics/FlapScene.h"
#include "LittleGames/physics/SwingObstacleNode.h"
#include "LittleGames/physics/SwingScene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Random.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

constexpr float kW = 720;
constexpr float kH = 1280;

class PhysicsGamesTest : public enginetest::AppTest {
protected:
    PhysicsGamesTest()
        : AppTest(enginetest::AppOptions()
                      .size(static_cast<int>(kW), static_cast<int>(kH))
                      .noteStandIn(enginetest::NoteStandIn::Counting)
                      .shotsIn("lumbrastel-physics9-e2e"))
    {
    }
    void afterBoot() override { Random::seed(11); }

    // The game layer of the challenge of that kind, started by the launcher.
    template <class T>
    T* start(eGameMode kind)
    {
        if (!launch(kind))
            return nullptr;
        harness->step(2);
        Scene* scene = harness->getRunningScene();
        if (scene == nullptr || scene->getPhysicsWorld() == nullptr)
            return nullptr;
        return layer<T>();
    }
    ChallengeGameOverScene* results() const { return running<ChallengeGameOverScene>(); }
    // Taps whenever the falling ball drops 70 points below the height it should keep.
    template <class Game, class Target>
    void flyUntil(Game* game, int score, int maxFrames, const std::string& shotName, Target target)
    {
        bool shotTaken = false;
        harness->tap(Vec2(kW / 2, kH / 2)); // the first tap starts the run
        for (int frame = 0; frame < maxFrames && game->getScore() < score && !game->isOver(); ++frame) {
            const Vec2 ball = game->getBall()->getPosition();
            const PhysicsBody* body = game->getBall()->getPhysicsBody();
            if (ball.y < target(game) - 70 && body->getVelocity().y <= 0)
                harness->tap(Vec2(kW / 2, kH / 2));
            else
                harness->step();
            if (!shotTaken && game->getScore() >= 1 && game->getObstacles().size() >= 2) {
                shot(shotName);
                shotTaken = true;
            }
        }
    }

    // No more taps: the ball falls onto the ground block, which ends the run.
    template <class Game>
    bool fallToTheGround(Game* game)
    {
        for (int frame = 0; frame < 120 && !game->isOver(); ++frame)
            harness->step();
        return game->isOver() && results() == nullptr;
    }

};

// The centre of the first ring the ball has not passed yet, else the middle of the window.
float nextRingHeight(CircleJumpScene* game)
{
    for (Node* node : game->getObstacles()) {
        auto* ring = static_cast<CircleJumpNode*>(node);
        if (!ring->getIsPassed() && ring->getPositionX() + ring->getContentSize().width / 2 > game->getBall()->getPositionX())
            return ring->getPositionY();
    }
    return kH / 2;
}

// The centre of the next gap in window space.
float nextGapHeight(FlapScene* game)
{
    for (Node* node : game->getObstacles()) {
        auto* pair = static_cast<FlapObstacleNode*>(node);
        if (!pair->getIsPassed() && pair->getPositionX() + 150 > game->getBall()->getPositionX())
            return pair->getPositionY() - pair->getContentSize().height + pair->getCenterPosY();
    }
    return kH * 0.6f;
}

TEST_F(PhysicsGamesTest, RingJumpThroughThreeRingsThenAFallEndsInTheResultsWithItsScore)
{
    auto* game = start<CircleJumpScene>(GM_CircleJump);
    ASSERT_NE(game, nullptr);
    shot("ringjump_ready");
    flyUntil(game, 3, 60 * 60, "ringjump_play", nextRingHeight);
    ASSERT_FALSE(game->isOver());
    EXPECT_EQ(game->getScore(), 3);
    EXPECT_GT(notes.load(), 3) << "every tap sounds the challenge song's next note";
    const int score = game->getScore();
    ASSERT_TRUE(fallToTheGround(game));
    shot("ringjump_over");
    ASSERT_NE(waitForResults(120), nullptr);
    EXPECT_EQ(results()->getScore(), score);
}

TEST_F(PhysicsGamesTest, FlapThroughThreeGapsThenAFallEndsInTheResultsWithItsScore)
{
    auto* game = start<FlapScene>(GM_Flap);
    ASSERT_NE(game, nullptr);
    shot("flap_ready");
    flyUntil(game, 3, 60 * 60, "flap_play", nextGapHeight);
    ASSERT_FALSE(game->isOver());
    EXPECT_EQ(game->getScore(), 3);
    EXPECT_GT(notes.load(), 3) << "every tap sounds the challenge song's next note";
    const int score = game->getScore();
    ASSERT_TRUE(fallToTheGround(game));
    ASSERT_NE(waitForResults(120), nullptr);
    EXPECT_EQ(results()->getScore(), score);
}

// The gap of the lowest row not passed yet.
float nextGapX(SwingScene* game)
{
    for (Node* node : game->getObstacles()) {
        auto* row = static_cast<SwingObstacleNode*>(node);
        if (!row->getIsPassed())
            return row->getCenterPosX();
    }
    return kW / 2;
}

TEST_F(PhysicsGamesTest, SwingThroughThreeGapsThenABarEndsInTheResultsAfterTheLanding)
{
    auto* game = start<SwingScene>(GM_Swing);
    ASSERT_NE(game, nullptr);
    shot("swing_ready");
    harness->tap(Vec2(kW / 2, kH / 2));
    EXPECT_TRUE(game->isStarted());
    EXPECT_TRUE(game->getRightArrow()->isVisible()) << "the first tap drifts to the right";
    bool shotTaken = false;
    // Switches the drift whenever the ball, slowing down from now on, would stop past the gap.
    for (int frame = 0; frame < 60 * 60 && game->getScore() < 3 && !game->isOver(); ++frame) {
        const float x = game->getBall()->getPositionX();
        const float v = game->getHorizontialSpeed();
        const float stop = x + v * std::fabs(v) / (2 * SwingScene::DRIFT_STEP * 60);
        const float target = nextGapX(game);
        if ((!game->getIsDirectLeft() && stop > target + 10) || (game->getIsDirectLeft() && stop < target - 10))
            harness->tap(Vec2(kW / 2, kH / 2));
        else
            harness->step();
        if (!shotTaken && game->getScore() == 1) {
            shot("swing_play");
            shotTaken = true;
        }
    }
    ASSERT_FALSE(game->isOver());
    EXPECT_EQ(game->getScore(), 3);
    EXPECT_GT(notes.load(), 1) << "every tap sounds the challenge song's next note";
    const int score = game->getScore();
    // Now it drifts into a wall and waits there for a bar.
    for (int frame = 0; frame < 60 * 20 && !game->isOver(); ++frame)
        harness->step();
    ASSERT_TRUE(game->isOver());
    harness->step(10);
    shot("swing_over");
    ASSERT_NE(waitForResults(180), nullptr);
    EXPECT_EQ(results()->getScore(), score);
}

// The lane whose middle is at that height in the window, or null on grass.
CrossingRoadLine* laneAt(CrossingScene* game, float y)
{
    for (CrossingRoad* road : game->getRoads())
        for (CrossingRoadLine* lane : road->getLines()) {
            const float bottom = lane->convertToWorldSpace(Vec2::ZERO).y;
            if (y > bottom && y < bottom + CrossingRoadLine::HEIGHT)
                return lane;
        }
    return nullptr;
}

// Whether the lane's car stays clear of the ball for the next half second.
bool clearFor(CrossingRoadLine* lane, float ballX)
{
    if (lane == nullptr)
        return true;
    const CrossingCar* car = lane->getCar();
    const float reach = car->getContentSize().width / 2 + 32 + 30;
    for (float t = 0; t <= 0.5f; t += 0.05f) {
        const float x = car->getPositionX() + (lane->getIsToRight() ? 1 : -1) * lane->getMoveSpeed() * t;
        if (std::fabs(x - ballX) < reach)
            return false;
    }
    return true;
}

TEST_F(PhysicsGamesTest, RoadCrossingHopsAcrossRoadsUntilACarEndsTheRunInTheResults)
{
    auto* game = start<CrossingScene>(CM_Crossing);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getRoads().size(), 9u) << "three grass bands and six roads fill the design height";
    shot("crossing_ready");
    const float ballX = game->getBall()->getPositionX();
    const float ballY = game->getBall()->getPositionY();
    // A careful player: hops only onto a clear lane once the ground has come to rest.
    for (int frame = 0; frame < 60 * 60 && game->getScore() < 8 && !game->isOver(); ++frame) {
        if (game->getPendingScroll() == 0 && clearFor(laneAt(game, ballY + CrossingRoadLine::HEIGHT), ballX))
            harness->tap(Vec2(kW / 2, kH / 3));
        else
            harness->step();
        if (game->getScore() == 4 && game->getPendingScroll() == 0)
            shot("crossing_play");
    }
    ASSERT_FALSE(game->isOver());
    EXPECT_EQ(game->getScore(), 8);
    EXPECT_GE(notes.load(), 8) << "every hop sounds the challenge song's next note";
    // Then a careless one: hops on until a car meets the ball.
    for (int frame = 0; frame < 60 * 60 && !game->isOver(); ++frame) {
        if (game->getPendingScroll() == 0 && laneAt(game, ballY) == nullptr)
            harness->tap(Vec2(kW / 2, kH / 3));
        else
            harness->step();
    }
    ASSERT_TRUE(game->isOver());
    const int score = game->getScore();
    harness->step(20);
    shot("crossing_over");
    ASSERT_NE(waitForResults(120), nullptr);
    EXPECT_EQ(results()->getScore(), score);
}

} // namespace
