// Boots the app headless, starts the ring runner through the challenge launcher and plays it
// as a player would: a tap when the runner meets a linked ring, until the run ends and the
// challenge results show the rings passed.
#include <gtest/gtest.h>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/ObjectManager.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

class RingRunnerTest : public enginetest::AppTest {
protected:
    RingRunnerTest() : AppTest(enginetest::AppOptions::miniGame("ring")) {}
    void SetUp() override
    {
        ObjectManager::destroyInstance();
        AppTest::SetUp();
    }
    void TearDown() override
    {
        ObjectManager::destroyInstance();
        AppTest::TearDown();
    }

    GameLayer* start() { return launchAndWaitFor<GameLayer>(GM_Orbits, 120); }

    // A ring further along the chain that the runner can jump into now, as the ring layer
    // judges it, with a margin for the frame the release takes to arrive. Rings ahead have
    // discs that grow once entered; a ring left behind may not.
    static bool nextRingInReach(CircleLayer* field)
    {
        Hero* hero = field->getHero();
        Circle* ring = field->getHeroCircle();
        if (hero == nullptr || ring == nullptr || !hero->getIsRunInCircle())
            return false;
        for (Circle* next : ring->getNextConnectCircles())
            if (hero->getPosition().distance(next->getPosition()) - next->getRadius() < 10.0f)
                return true;
        return false;
    }

    // The test player: holds a finger down and lifts it when a ring ahead is in reach, for
    // `jumps` rings; then it rests and lets the disc of its ring end the run. A rest that ends
    // nothing (a god mode outlasted the disc's growth) is followed by one more jump. Returns
    // the taps made once the results are up, or the frames ran out.
    int play(GameLayer* game, int jumps, int frames)
    {
        int taps = 0;
        int rested = 0;
        bool down = false;
        for (int frame = 0; frame < frames && harness->getRunningScene() == game; ++frame) {
            CircleLayer* field = game->getCircleLayer();
            if (taps >= jumps && !field->getIsGameOver() && ++rested > kRestFrames) {
                ++jumps;
                rested = 0;
            }
            if (taps < jumps && !field->getIsGameOver() && !field->getIsMovingToCenter()) {
                if (!down) {
                    harness->touchBegan(0, Vec2(270, 300));
                    down = true;
                } else if (nextRingInReach(field)) {
                    harness->touchEnded(0, Vec2(270, 300));
                    down = false;
                    ++taps;
                }
            }
            harness->step();
            if (frame == 240)
                shot("ring-runner-play");
        }
        return taps;
    }

    static constexpr int kRestFrames = 60 * 20;

};

TEST_F(RingRunnerTest, TheLauncherStartsTheRunAndItsEndHandsTheRingsPassedToTheResults)
{
    LittleGames_GameData* settings = LittleGames_GameData::getInstance();
    const int playsBefore = settings->getPlayTimes(LittleGames_GameData::playModeKey(GM_Orbits));

    GameLayer* game = start();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->getItemLayer(), nullptr);
    EXPECT_EQ(game->getTipLayer(), nullptr);
    EXPECT_EQ(settings->getPlayTimes(LittleGames_GameData::playModeKey(GM_Orbits)), playsBefore + 1);
    ASSERT_NE(game->getCircleLayer(), nullptr);
    ASSERT_NE(game->getCircleLayer()->getHero(), nullptr);
    harness->step(30);
    shot("ring-runner-start");

    // The run ends by itself once the player rests; the results follow 0.5 s after the burst.
    const int taps = play(game, 6, 60 * 60 * 4);
    EXPECT_GT(taps, 0);
    EXPECT_GT(notes.load(), 0) << "every tap sounds the challenge song's next note";
    auto* results = dynamic_cast<ChallengeGameOverScene*>(harness->getRunningScene());
    ASSERT_NE(results, nullptr) << "the run never reached the challenge results";
    EXPECT_GT(settings->getCurPassCirclr(), 0);
    EXPECT_EQ(results->getScore(), settings->getCurPassCirclr());
    harness->step(30);
    shot("ring-runner-results");
}

} // namespace
