/*
 * Plays a swipe game on a three by three board, where a ball collects a crystal while obstacles
 * cross. Touches are fed in as press, move and release, and a short wait after each swipe lets the
 * slide finish before the next. The first touch of a run is spent on starting the obstacles, so
 * tests that need the ball to move make that touch first. Most of them then switch the obstacle
 * timer off, so that no stray hit can end the run.
 */
#include <set>
#include <utility>

#include "LittleGames/weibu/CWeiBu.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/SkillGameFixture.h"

using namespace engine;

namespace {

// Gives each test a fresh running game, with helpers that turn swipes and positions into cells.
class CWeiBuTest : public skilltest::SkillGameFixture {
protected:
    void SetUp() override
    {
        SkillGameFixture::SetUp();
        game = push(CWeiBu::create());
    }
    // The first touch of a run: it only starts the obstacles.
    void startRun(bool withObstacles = true)
    {
        tap(Vec2(360, 300), 9);
        // Has to follow the tap, because that first touch is what starts the timer.
        if (!withObstacles)
            game->unschedule(schedule_selector(CWeiBu::createBall));
    }
    // One swipe of a single move event `d` from the middle of the screen, then the slide.
    void swipe(const Vec2& d)
    {
        const Vec2 from(360, 640);
        press(from);
        moveTo(from + d);
        release(from + d);
        // Outlasts the slide. Without it the next swipe would begin while the ball moves and be
        // ignored.
        play(0.1f);
    }
    std::pair<int, int> ballCell() const { return {game->getBallColumn(), game->getBallRow()}; }
    std::pair<int, int> crystalCell() const
    {
        // The cell is worked out from the sprite's position: the centre within half a pixel wins,
        // and (-1, -1) means the crystal stands on none of the nine.
        const Vec2 at = game->getCrystal()->getPosition();
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                if (at.distance(game->cellCentre(c, r)) < 0.5f)
                    return {c, r};
        return {-1, -1};
    }

    CWeiBu* game = nullptr;
};

TEST_F(CWeiBuTest, TheBallStartsInTheCentreAndTheCrystalNeverThere)
{
    EXPECT_EQ(playCount(CWeiBu::kPlayKind), 1);
    EXPECT_EQ(game->getBoard()->getPosition(), Vec2(360, 640));
    // A cell is 160 px wide, so the centre of cell (0, 0) lies 160 px left of and below the
    // board's middle, and rows count upwards.
    EXPECT_EQ(game->cellCentre(0, 0), Vec2(360 - 160, 640 - 160)) << "cells are a third of the board";
    EXPECT_EQ(ballCell(), std::make_pair(1, 1));
    EXPECT_EQ(game->getBall()->getPosition(), game->cellCentre(1, 1));
    std::set<std::pair<int, int>> seen;
    for (long seed = 0; seed < 30; ++seed) {
        CWeiBu* next = CWeiBu::create();
        Random::seed(seed); // after the constructor's own seeding
        push(next);
        seen.insert(std::make_pair(next->getCrystal()->getPositionX(), next->getCrystal()->getPositionY()));
        EXPECT_NE(next->getCrystal()->getPosition(), next->cellCentre(1, 1));
    }
    // Guards against a crystal that ignores the seed: thirty games must use at least four
    // different places.
    EXPECT_GT(seen.size(), 3u);
}

TEST_F(CWeiBuTest, TheFirstTouchStartsTheRunButNeverMovesTheBall)
{
    // Moves of 200 and 140 px would be ample for a step in a later touch, so only being the first
    // touch keeps the ball still.
    press(Vec2(360, 640));
    moveTo(Vec2(560, 640));
    moveTo(Vec2(700, 640));
    release(Vec2(700, 640));
    play(0.2f);
    EXPECT_FALSE(game->getTipBackground()->isVisible());
    EXPECT_EQ(ballCell(), std::make_pair(1, 1));
    EXPECT_TRUE(game->getObstacles().empty());
    play(1.0f);
    EXPECT_EQ(game->getObstacles().size(), 1u) << "an obstacle every second from the first touch";
}

TEST_F(CWeiBuTest, ASwipeStepsOneCellOnItsLongerAxisTiesVertical)
{
    startRun(false);
    // A move must exceed 10 px on its longer axis: 11 steps, while (10, 10) does not. (-11, 3)
    // goes left because 11 beats 3, and the tie (12, 12) goes up a row.
    const struct {
        Vec2 move;
        std::pair<int, int> cell;
    } cases[] = {
        {{11, 0}, {2, 1}},  {{-11, 3}, {0, 1}}, {{0, 11}, {1, 2}},   {{4, -11}, {1, 0}},
        {{10, 10}, {1, 1}}, {{12, 12}, {1, 2}}, {{-12, -12}, {1, 0}}, {{-12, 12}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        // Back to the centre cell first, by plain steps.
        while (ballCell().first != 1)
            swipe(Vec2(ballCell().first < 1 ? 20.0f : -20.0f, 0));
        while (ballCell().second != 1)
            swipe(Vec2(0, ballCell().second < 1 ? 20.0f : -20.0f));
        swipe(c.move);
        EXPECT_EQ(ballCell(), c.cell);
        // The cell changes as a number and the sprite slides after it, so both are checked to
        // agree.
        EXPECT_LT(game->getBall()->getPosition().distance(game->cellCentre(c.cell.first, c.cell.second)), 0.01f);
    }
}

TEST_F(CWeiBuTest, SlowSwipesAndSwipesPastTheEdgeChangeNothing)
{
    startRun(false);
    // A slow swipe: every move event 8 px, 64 px in all.
    press(Vec2(300, 640));
    // Each move event is judged by its own length and not by the sum, so eight moves of 8 px never
    // pass the 10 px limit.
    for (int i = 1; i <= 8; ++i)
        moveTo(Vec2(300 + 8.0f * i, 640));
    release(Vec2(364, 640));
    play(0.1f);
    EXPECT_EQ(ballCell(), std::make_pair(1, 1));

    // The first swipe reaches column 2, the last one, and the second has nowhere to go.
    swipe(Vec2(30, 0));
    swipe(Vec2(30, 0));
    EXPECT_EQ(ballCell(), std::make_pair(2, 1));
    press(Vec2(300, 640));
    moveTo(Vec2(330, 640));
    EXPECT_FALSE(game->getIsMoving()) << "no step at the edge";
    release(Vec2(330, 640));

    // A touch that begins while the ball slides is ignored as a whole.
    press(Vec2(300, 640));
    moveTo(Vec2(270, 640));
    EXPECT_TRUE(game->getIsMoving());
    // A second finger lands in mid-slide. Its 40 px downward move would lead to row 0 if it
    // counted, but the ball ends at (1, 1), where the first finger sent it.
    press(Vec2(300, 640), 2);
    moveTo(Vec2(300, 600), 2);
    release(Vec2(300, 600), 2);
    release(Vec2(270, 640));
    play(0.1f);
    EXPECT_EQ(ballCell(), std::make_pair(1, 1));
}

TEST_F(CWeiBuTest, TheBallPicksUpTheCrystalWhichGrowsBackElsewhere)
{
    startRun(false);
    for (int pickup = 1; pickup <= 6; ++pickup) {
        SCOPED_TRACE(pickup);
        const auto target = crystalCell();
        ASSERT_NE(target.first, -1);
        // If the crystal shared the ball's cell, the loops below would make no swipe and nothing
        // would be picked up.
        ASSERT_NE(target, ballCell());
        // Going along the columns first and then the rows meets the crystal only on the last step,
        // so each round adds exactly one point.
        while (ballCell().first != target.first)
            swipe(Vec2(ballCell().first < target.first ? 20.0f : -20.0f, 0));
        while (ballCell().second != target.second)
            swipe(Vec2(0, ballCell().second < target.second ? 20.0f : -20.0f));
        EXPECT_EQ(game->getScore(), pickup);
        EXPECT_NE(crystalCell(), ballCell()) << "never back on the ball's cell";
        play(0.35f);
        EXPECT_FLOAT_EQ(game->getCrystal()->getScale(), 1.0f);
    }
}

TEST_F(CWeiBuTest, AnObstacleCrossesAndLeavesAndAHitEndsTheRunWithTheOthersFrozen)
{
    startRun(false);
    Vec2 away(-1000, -1000); // out of every lane
    // Moves only the sprite. The game still holds the ball in cell (1, 1), which the check after
    // the hit relies on.
    game->getBall()->setPosition(away);
    game->createBall(0);
    ASSERT_EQ(game->getObstacles().size(), 1u);
    Sprite* first = game->getObstacles().at(0);
    EXPECT_EQ(first->getLocalZOrder(), CWeiBu::kObstacleZOrder);
    play(2.6f);
    EXPECT_TRUE(game->getObstacles().empty()) << "removed at the end of its crossing";

    // One obstacle is steered into the ball, the other stays behind to show that the rest freeze.
    game->createBall(0);
    game->createBall(0);
    Sprite* hitter = game->getObstacles().at(0);
    Sprite* other = game->getObstacles().at(1);
    game->getBall()->setPosition(game->cellCentre(1, 1));
    // Its crossing must stop, or it would carry the obstacle away from the spot set next.
    hitter->stopAllActions();
    hitter->setPosition(game->cellCentre(1, 1) + Vec2(40, 0));
    other->setPosition(Vec2(-300, -300));
    step();
    EXPECT_FALSE(game->getBall()->isVisible());
    ASSERT_EQ(game->getObstacles().size(), 1u);
    EXPECT_EQ(game->getObstacles().at(0), other);
    const Vec2 frozen = other->getPosition();
    // The 0.1 s inside this swipe counts too: with the next 0.5 s about 0.6 s have passed since
    // the hit, and the last 0.3 s go beyond 0.8.
    swipe(Vec2(30, 0));
    EXPECT_EQ(ballCell(), std::make_pair(1, 1)) << "no swipes after the hit";
    play(0.5f);
    EXPECT_EQ(other->getPosition(), frozen);
    EXPECT_EQ(running(), game);
    play(0.3f);
    EXPECT_NE(running(), game) << "the hand-off 0.8 s after the hit";
}

} // namespace
