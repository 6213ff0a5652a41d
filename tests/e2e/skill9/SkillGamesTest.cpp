// Boots the app headless, starts each skill game from the challenge launcher and plays it with
// taps and swipes as a player would, to the challenge results with the run's score.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LittleGames/pyramid/PlatformSp.h"
#include "LittleGames/pyramid/PyrmidMode.h"
#include "LittleGames/rotation/CBallTable.h"
#include "LittleGames/rotation/CRotationBall.h"
#include "LittleGames/shootmoon/CShootMoon.h"
#include "LittleGames/weibu/CWeiBu.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemUISpriteEx.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// Starts a game and gives the tests swipes and note counts. The note counter belongs to the base
// fixture; takeNotes() reads and clears it in one step, so a check does not count the notes of an
// earlier one.
class SkillGamesTest : public enginetest::AppTest {
protected:
    SkillGamesTest() : AppTest(enginetest::AppOptions::miniGame("skill9")) {}

    // Returns null if the game's scene does not come up within the limit of 60.
    template <class T>
    T* start(eGameMode kind)
    {
        if (launchAndWaitFor<T>(kind, 60) == nullptr)
            return nullptr;
        harness->step();
        // Cleared after the extra frame, so sounds made on the way in do not count as the player's
        // notes.
        notes = 0;
        return running<T>();
    }
    // One finger goes down at `from`, moves by `d` and lifts there: from (360, 640) with d = (40,
    // 0) it ends at (400, 640). The three calls must share one touch ID. A frame runs between
    // them, and six more let the game act on the swipe.
    void swipe(const Vec2& from, const Vec2& d)
    {
        harness->touchBegan(3, from);
        harness->step();
        harness->touchMoved(3, from + d);
        harness->step();
        harness->touchEnded(3, from + d);
        harness->step(6);
    }

    // Notes of the challenge song since the last call (a chord sounds several at once).
    int takeNotes() { return notes.exchange(0); }
};

TEST_F(SkillGamesTest, TheSlabStackerStacksPerfectDropsUntilAMissedSlabFalls)
{
    auto* game = start<PyrmidMode>(GM_Pyramid);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playTimes(PyrmidMode::kPlayKind), 1);
    for (int placed = 0; placed < 6; ++placed) {
        // Waits for the slab to come level with the stack, then taps.
        for (int frame = 0; frame < 400; ++frame) {
            PlatformSp* slab = game->getMovingPlatform();
            // The slab moves in frame steps and may never be exactly level, so 3.5 units count as
            // level. If that does not happen within 400 frames, the tap is made anyway and the
            // score check reports it.
            if (std::fabs(slab->getLeftEdgePosX() - game->getStackLeft()) < 3.5f)
                break;
            harness->step();
        }
        harness->tap(Vec2(360, 500));
        ASSERT_EQ(game->getScore(), placed + 1);
        EXPECT_GT(takeNotes(), 0) << "a tap sounds the next note";
        if (placed == 4) {
            harness->step(20);
            shot("pyramid");
        }
    }
    // 0.65 * 720 is 468, so widths from 464 to 472 pass. Drops that were each cut by nearly 3.5
    // units would lose up to 21 over six and fail here.
    EXPECT_NEAR(game->getTopPlatform()->getContentSize().width, 0.65f * 720, 4.0f) << "six snaps keep the width";
    harness->tap(Vec2(360, 500)); // the next slab is still off screen: it falls
    EXPECT_TRUE(game->getIsOver());
    EXPECT_GT(takeNotes(), 0) << "the fatal tap sounds too";
    harness->tap(Vec2(360, 500));
    EXPECT_EQ(takeNotes(), 0) << "taps after the fall are ignored";
    ChallengeGameOverScene* results = waitForResults(90);
    ASSERT_NE(results, nullptr);
    // Six and not seven: the tap that drops the slab off the stack scores nothing.
    EXPECT_EQ(results->getScore(), 6);
}

TEST_F(SkillGamesTest, MoonShootingScoresItsHitsUntilARocketMisses)
{
    auto* game = start<CShootMoon>(GM_DaYueLiang);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playTimes(CShootMoon::kPlayKind), 1);
    // The player aims where the moon will be when the rocket reaches its height.
    auto aim = [&]() {
        Sprite* moon = game->getMoon();
        const float w = moon->getContentSize().width;
        float x = moon->getPositionX(), y = moon->getPositionY();
        float dx = static_cast<float>(game->getXDirection()), dy = game->getYDirection();
        // The prediction runs at 3 more than the speeds the game reports at the time of aiming.
        const float vx = static_cast<float>(game->getXSpeed() + 3), vy = game->getYSpeed() + 3;
        const float dt = Harness::FRAME_TIME;
        for (int k = 1; k < 130; ++k) {
            x += dt * dx * vx;
            y += dt * dy * vy;
            // The moon turns when its edge passes a wall: with w = 200 its centre turns below 100
            // or above 620. The direction is set by side and not negated, so a moon still past the
            // wall one frame later keeps heading back.
            if (x < w / 2) dx = 1; else if (x > 720 - w / 2) dx = -1;
            if (y < 256 + w / 2) dy = 1; else if (y > 1280 - w / 2) dy = -1;
            // The rocket climbs from 256 by 0.85 * 1280 = 1088 units in two seconds, one frame
            // behind the moon. If dt is 1/60, k = 61 is one second of flight and gives 256 + 544 =
            // 800.
            const float rocketY = 256 + 0.85f * 1280 * (k - 1) * dt / 2.0f;
            if (std::fabs(rocketY - y) < 20)
                return x;
        }
        // No meeting was found in 129 frames: the last predicted x is used, and the shot may miss.
        return x;
    };
    int hits = 0;
    for (int shotNo = 0; shotNo < 3; ++shotNo) {
        const int before = game->getScore();
        harness->tap(Vec2(aim(), 200));
        EXPECT_GT(takeNotes(), 0) << "a shot sounds the next note";
        harness->tap(Vec2(360, 200));
        EXPECT_EQ(takeNotes(), 0) << "no second rocket while one flies";
        // Waits for the game to be ready for another rocket. A miss does not bring that about, so
        // the limit of 150 frames ends the wait and the check below fails.
        for (int frame = 0; frame < 150 && !game->getIsReady(); ++frame)
            harness->step();
        ASSERT_TRUE(game->getIsReady()) << "shot " << shotNo << " hit";
        EXPECT_GT(game->getScore(), before);
        ++hits;
        if (shotNo == 1)
            shot("shootmoon");
    }
    // Taken before the deliberate miss, which must add nothing. The score itself is compared and
    // not the number of hits, since a hit is only required to raise it.
    const int score = game->getScore();
    // A rocket far from the moon's side misses.
    harness->tap(Vec2(game->getMoon()->getPositionX() < 360 ? 700.0f : 20.0f, 200));
    EXPECT_GT(takeNotes(), 0);
    EXPECT_EQ(hits, 3);
    harness->step(10);
    shot("shootmoon_rocket");
    ChallengeGameOverScene* results = waitForResults(240);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), score);
}

TEST_F(SkillGamesTest, RotatingRingsScoreTheOddBallsUntilTheTimeRunsOut)
{
    auto* game = start<CRotationBall>(GM_Rotate);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playTimes(CRotationBall::kPlayKind), 1);
    harness->step(30);
    shot("rotation_ready");
    // World position of the first ball in the ring that is odd, or not odd, as asked. It is worked
    // out at the moment of the tap because the rings turn; with no such ball it gives the origin.
    auto ballOf = [](CBallTable* ring, bool odd) {
        for (zemUISpriteEx* ball : ring->getAllBall())
            if ((ball->getTag() == CBallTable::kOddTag) == odd)
                return ball->convertToWorldSpaceAR(Vec2::ZERO);
        return Vec2::ZERO;
    };
    for (int i = 0; i < 5; ++i) {
        harness->tap(ballOf(game->getRings().front(), true));
        EXPECT_GT(takeNotes(), 0) << "a right tap sounds the next note";
        harness->step(20);
        if (i == 2)
            shot("rotation");
    }
    EXPECT_EQ(game->getScore(), 5);
    // The last right tap's chord may still be sounding its later notes: let it finish.
    harness->step(120);
    // Throws away the notes of the last right tap, which would otherwise be counted against the
    // wrong one.
    takeNotes();
    harness->tap(ballOf(game->getRings().front(), false));
    EXPECT_EQ(takeNotes(), 0) << "a wrong tap sounds no note";
    harness->step(20);
    EXPECT_EQ(game->getScore(), 5) << "a wrong tap costs time, not points";
    // Nothing more is tapped, so the run has to end by its clock, within 900 frames.
    ChallengeGameOverScene* results = waitForResults(15 * 60);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), 5);
}

TEST_F(SkillGamesTest, TheDodgeGridCountsCrystalsUntilAnObstacleHitsTheBall)
{
    auto* game = start<CWeiBu>(GM_Move);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(playTimes(CWeiBu::kPlayKind), 1);
    harness->tap(Vec2(360, 300)); // the first touch starts the run
    int steps = 0;
    // One swipe per pass, and `pickup` moves on only when the score has risen: at pickup 0 with
    // score 0 it drops to -1 and the loop brings it back to 0.
    for (int pickup = 0; pickup < 3 && game->getBall()->isVisible(); ++pickup) {
        const Vec2 target = game->getCrystal()->getPosition();
        const Vec2 ball = game->cellCentre(game->getBallColumn(), game->getBallRow());
        const Vec2 d = target - ball;
        // Closes the column gap first, then the row gap. Only the direction of the 40-unit swipe
        // depends on the distance, so a far crystal takes several passes.
        if (std::fabs(d.x) > 1)
            swipe(Vec2(360, 640), Vec2(d.x > 0 ? 40.0f : -40.0f, 0));
        else
            swipe(Vec2(360, 640), Vec2(0, d.y > 0 ? 40.0f : -40.0f));
        ++steps;
        // A hidden ball means the run has ended, so no note is asked for.
        if (game->getBall()->isVisible()) {
            EXPECT_GT(takeNotes(), 0) << "a step sounds the next note";
        }
        if (game->getScore() <= pickup)
            --pickup; // not there yet
        if (steps == 2)
            shot("weibu");
        // Gives up after the thirteenth swipe, so a crystal that is never reached cannot hold the
        // test here.
        if (steps > 12)
            break;
    }
    // No swipe follows, so the results must show this same score.
    const int picked = game->getScore();
    EXPECT_GE(steps, 1);
    for (int frame = 0; frame < 120 && game->getObstacles().size() < 2 && game->getBall()->isVisible(); ++frame)
        harness->step();
    shot("weibu_obstacles");
    // Standing still, the ball is hit by the first obstacle down its row or column.
    ChallengeGameOverScene* results = waitForResults(40 * 60);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->getScore(), picked);
    harness->step(30);
    shot("weibu_results");
}

} // namespace
