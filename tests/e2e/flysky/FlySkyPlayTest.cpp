// Boots the app headless, starts the jumping ball through the challenge launcher and plays it
// with taps, steering through the opening walls, until a run ends in the challenge results.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/Obstacle.h"
#include "LittleGames/ObstacleManaer.h"
#include "LittleGames/flysky/FlySky.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

class FlySkyPlayTest : public enginetest::AppTest {
protected:
    FlySkyPlayTest() : AppTest(enginetest::AppOptions::miniGame("flysky")) {}

    FlySky* start()
    {
        if (!launch(GM_FLYSKY))
            return nullptr;
        harness->step(2);
        Scene* scene = harness->getRunningScene();
        if (scene == nullptr || scene->getChildren().empty())
            return nullptr;
        return dynamic_cast<FlySky*>(scene->getChildren().at(0));
    }
    void tap()
    {
        harness->touchBegan(0, Vec2(360, 400));
        harness->step();
        harness->touchEnded(0, Vec2(360, 400));
        harness->step();
    }

    // The lowest obstacle the ball has not passed yet.
    static Obstacle* nextObstacle()
    {
        Obstacle* next = nullptr;
        for (const auto& kind : CSingleton<ObstacleManaer>::getInstance()->getObstacleMap())
            for (Obstacle* obstacle : kind.second)
                if (obstacle->getActive() && !obstacle->getHadPassed() &&
                    (next == nullptr || obstacle->getPositionY() < next->getPositionY()))
                    next = obstacle;
        return next;
    }
    // Walls: open wide and opening; turning parts: near upright.
    static bool gapOpening(Obstacle* obstacle, float& lastLeftX)
    {
        Node* left = obstacle->getParts().at(0);
        const float x = left->getPositionX();
        const bool opening = x < lastLeftX;
        lastLeftX = x;
        if (obstacle->getObType() == OBSTACLE_WALLS) {
            const float innerEdge = x + SceneManager::getInstance()->getWinSize().width / 4;
            return opening && innerEdge < -90;
        }
        const float angle = std::fmod(std::fabs(left->getRotation()), 180.0f);
        return angle > 60 && angle < 80;
    }

    // The test player: hovers under the next obstacle and rises through it when it opens.
    // Returns once the results are on the stage or the frames run out.
    void play(FlySky* game, int frames)
    {
        float lastLeftX = 0;
        bool rising = false;
        Obstacle* target = nullptr;
        for (int frame = 0; frame < frames; ++frame) {
            if (dynamic_cast<ChallengeGameOverScene*>(harness->getRunningScene()) != nullptr)
                return;
            lastScore = game->getScore();
            if (game->getIsGameOver() || game->getIsGameOverCallBack()) {
                harness->step();
                continue;
            }
            Obstacle* next = nextObstacle();
            if (next != target) {
                // Its motion is known from the second frame on.
                target = next;
                rising = false;
                if (next != nullptr)
                    lastLeftX = next->getParts().at(0)->getPositionX();
            }
            const float ballY = game->getBall()->getPositionY();
            const float vy = game->getBall()->getPhysicsBody()->getVelocity().y;
            const float hover = next != nullptr ? next->getPositionY() - 260 : ballY + 100;
            // From the hover height only: a longer climb would meet the walls closing again.
            if (next != nullptr && gapOpening(next, lastLeftX) && ballY > hover - 60)
                rising = true;
            if ((rising && vy < 350) || (!rising && ballY < hover && vy <= 0)) {
                tap();
                if (game->getScore() == 2 && !shotTaken) {
                    shot("flysky_play");
                    shotTaken = true;
                }
                continue;
            }
            harness->step();
        }
    }

    int lastScore = -1;  // the game's score when it was last seen
    bool shotTaken = false;
};

TEST_F(FlySkyPlayTest, TapsCarryTheBallPastObstaclesAndTheRunEndsInTheResultsWithItsScore)
{
    FlySky* game = start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(LittleGames_GameData::getInstance()->getPlayTimes("playMode_05"), 1);
    harness->step(20);
    shot("flysky_start");

    play(game, 60 * 60);
    auto* results = dynamic_cast<ChallengeGameOverScene*>(harness->getRunningScene());
    ASSERT_NE(results, nullptr);
    shot("flysky_results");
    EXPECT_GE(results->getScore(), 1);
    EXPECT_EQ(results->getScore(), lastScore);
    EXPECT_GT(notes.load(), 0) << "taps sound the challenge song";
    for (const auto& kind : CSingleton<ObstacleManaer>::getInstance()->getObstacleMap())
        EXPECT_TRUE(kind.second.empty()) << "the pool is emptied for the next run";
}

TEST_F(FlySkyPlayTest, TheBackKeyLeavesTheGameWithoutResults)
{
    FlySky* game = start();
    ASSERT_NE(game, nullptr);
    harness->pressBack();
    harness->step(3);
    Scene* under = harness->getRunningScene();
    EXPECT_EQ(dynamic_cast<ChallengeGameOverScene*>(under), nullptr);
    EXPECT_EQ(dynamic_cast<FlySky*>(under->getChildren().empty() ? nullptr : under->getChildren().at(0)), nullptr);
}

} // namespace
