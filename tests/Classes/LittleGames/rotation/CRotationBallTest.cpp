/*
 * Checks a ring of coloured balls by itself, then the timed game that nests three such rings. The
 * first fixture loads the sprite sheet the balls are drawn from, and the second builds on it by
 * pushing a running game. Tests find a ball by its tag, tap it at its world position and let time
 * pass, then read score, bar and rings. Time matters throughout: once the first tap has started
 * the clock, seconds spent waiting also drain the bar, so expected values count them.
 */
#include <cmath>

#include "LittleGames/rotation/CBallTable.h"
#include "LittleGames/rotation/CRotationBall.h"
#include "engine/actions/CallFunc.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "gui/zemUIProgressBar.h"
#include "gui/zemUISpriteEx.h"
#include "tests/Classes/LittleGames/SkillGameFixture.h"

using namespace engine;

namespace {

class CBallTableTest : public skilltest::SkillGameFixture {
protected:
    void SetUp() override
    {
        SkillGameFixture::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(CRotationBall::kSheet));
    }
    void TearDown() override
    {
        // The frame cache is a singleton, so it is dropped here and the next test loads the sheet
        // into a fresh one.
        SpriteFrameCache::destroyInstance();
        SkillGameFixture::TearDown();
    }
    static Vec2 worldOf(Node* ball) { return ball->convertToWorldSpaceAR(Vec2::ZERO); }
    // The first ball of the ring that is (or is not) the odd one.
    static zemUISpriteEx* ballOf(CBallTable* ring, bool odd)
    {
        for (zemUISpriteEx* ball : ring->getAllBall())
            if ((ball->getTag() == CBallTable::kOddTag) == odd)
                return ball;
        return nullptr;
    }
};

TEST_F(CBallTableTest, BallsStandAtWholeDegreeStepsWithOneOddColour)
{
    // Six divides 360 evenly, seven does not, and one is the smallest ring that can be built.
    for (int count : {6, 7, 1}) {
        SCOPED_TRACE(count);
        CBallTable* ring = CBallTable::create();
        ASSERT_TRUE(ring->initWithCount(count));
        ASSERT_EQ(ring->getAllBall().size(), static_cast<size_t>(count));
        int odd = 0;
        for (size_t i = 0; i < ring->getAllBall().size(); ++i) {
            zemUISpriteEx* ball = ring->getAllBall()[i];
            // The step is an integer division done before the multiplication: for 7 balls it is
            // 51, not 51.43, so ball 6 stands at 306 degrees. The shortened pi moves a ball on the
            // 240 px radius by less than 0.0003 px, inside the tolerance.
            const double angle = (360 / count) * static_cast<int>(i) * 3.141592 / 180;
            EXPECT_NEAR(ball->getPositionX(), 240 * std::cos(angle), 1e-3);
            EXPECT_NEAR(ball->getPositionY(), 240 * std::sin(angle), 1e-3);
            odd += ball->getTag() == CBallTable::kOddTag;
            ASSERT_EQ(ball->getChildrenCount(), 1u) << "its shading";
            EXPECT_EQ(ball->getChildren().at(0)->getColor(), ball->getColor());
        }
        EXPECT_EQ(odd, 1);
    }
    // Seven balls 51 degrees apart leave a wider last gap.
    CBallTable* seven = CBallTable::create();
    seven->initWithCount(7);
    // atan2 answers between -180 and 180 degrees, so the ball at 306 reads as -54. The gap from it
    // back to ball 0 is 54 degrees instead of 51.
    EXPECT_NEAR(std::atan2(seven->getAllBall()[6]->getPositionY(), seven->getAllBall()[6]->getPositionX()) * 180 / 3.141592,
                306 - 360, 1e-3);
    CBallTable* none = CBallTable::create();
    EXPECT_FALSE(none->initWithCount(0));
    EXPECT_TRUE(none->getAllBall().empty());
}

TEST_F(CBallTableTest, TheOddBallRunsTheRightCallOthersTheErrorCallAndNoneWithoutCalls)
{
    CBallTable* ring = CBallTable::create();
    ring->initWithCount(6);
    ring->setPosition(360, 640);
    base->addChild(ring);
    step();
    int right = 0, wrong = 0;
    CallFunc* onRight = CallFunc::create([&]() { ++right; });
    // Taken before the ring sees the action, so the later checks measure only the references the
    // ring adds and gives up.
    const unsigned int held = onRight->getReferenceCount();
    ring->setRightCall(onRight);
    EXPECT_EQ(onRight->getReferenceCount(), held + 1);
    ring->setRightCall(onRight);
    EXPECT_EQ(onRight->getReferenceCount(), held + 1) << "the same action again is neither retained nor released";
    ring->setErrorCall(CallFunc::create([&]() { ++wrong; }));

    tap(worldOf(ballOf(ring, true)));
    tap(worldOf(ballOf(ring, false)));
    tap(Vec2(360, 640)); // the middle of the ring, between balls
    EXPECT_EQ(right, 1);
    EXPECT_EQ(wrong, 1);

    // Clearing a call must give back the ring's one reference, and taps on a ring without calls
    // must be harmless.
    ring->setRightCall(nullptr);
    ring->setErrorCall(nullptr);
    EXPECT_EQ(onRight->getReferenceCount(), held);
    tap(worldOf(ballOf(ring, true)));
    tap(worldOf(ballOf(ring, false)));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(wrong, 1);
}

// Runs the ball helpers against a live game. It inherits the sheet loading, which has to happen
// before the game is created.
class CRotationBallTest : public CBallTableTest {
protected:
    void SetUp() override
    {
        CBallTableTest::SetUp();
        game = push(CRotationBall::create());
    }
    // Looked up afresh on each call, because a right tap removes the front ring and the next one
    // takes its place.
    CBallTable* outer() const { return game->getRings().front(); }
    float bar() const { return game->getTimeBar()->getPercentage(); }
    // The wait is part of the sums in the tests: 0.3 s on a running clock costs about 3 points of
    // the bar.
    void tapOuter(bool odd)
    {
        tap(worldOf(ballOf(outer(), odd)));
        play(0.3f); // the departing ring is gone and the others are in place
    }

    CRotationBall* game = nullptr;
};

TEST_F(CRotationBallTest, ThreeRingsTurnAndOnlyTheOuterOneTakesTaps)
{
    EXPECT_EQ(playCount(CRotationBall::kPlayKind), 1);
    ASSERT_EQ(game->getRings().size(), 3u);
    const float scales[] = {1.2f, 0.6f, 0.2f};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(game->getRings().at(i)->getScale(), scales[i]);
    const float turn0 = game->getRings().at(0)->getRotation();
    const float turn1 = game->getRings().at(1)->getRotation();
    play(2);
    EXPECT_EQ(bar(), 100) << "the clock waits for the first tap";
    EXPECT_TRUE(game->getTipBackground()->isVisible());
    // The product of the two changes in angle is negative only when one ring turned forwards and
    // the other backwards.
    EXPECT_LT((game->getRings().at(0)->getRotation() - turn0) * (game->getRings().at(1)->getRotation() - turn1), 0)
        << "neighbours turn opposite ways";

    // Taps on the inner rings must not count as the first tap either, which is why the tip has to
    // stay visible afterwards.
    for (size_t inner : {1u, 2u}) {
        CBallTable* ring = game->getRings().at(inner);
        tap(worldOf(ballOf(ring, true)));
        tap(worldOf(ballOf(ring, false)));
    }
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_TRUE(game->getTipBackground()->isVisible());

    // Kept before the tap, since the same ring is expected at the front once the outer one has
    // left.
    CBallTable* middle = game->getRings().at(1);
    tap(worldOf(ballOf(outer(), true)));
    EXPECT_EQ(bar(), 100) << "a right tap at 95 or more leaves the bar full";
    play(0.3f);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_FALSE(game->getTipBackground()->isVisible());
    ASSERT_EQ(game->getRings().size(), 3u);
    EXPECT_EQ(outer(), middle);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(game->getRings().at(i)->getScale(), scales[i]) << "each ring grows one step";
    EXPECT_FLOAT_EQ(game->getTurnTime(), 4.95f);
}

TEST_F(CRotationBallTest, TheBarDrainsFromTheFirstTapAndAWrongTapCostsAQuarter)
{
    tapOuter(false);
    EXPECT_FALSE(game->getTipBackground()->isVisible()) << "a wrong first tap starts the clock too";
    // The wrong tap takes 25 from a full bar, then 0.3 s at 10 points a second leaves about 72.
    // The tolerance leaves room for a point of drain either way.
    EXPECT_NEAR(bar(), 75 - 10 * 0.3f, 1.1f);
    EXPECT_EQ(game->getScore(), 0);
    play(1);
    EXPECT_NEAR(bar(), 75 - 10 * 1.3f, 1.1f);
    tapOuter(true);
    // The right tap adds 10 to the 75 left by the wrong one, and 0.3 + 1 + 0.3 = 1.6 s have
    // drained 16, which makes about 69.
    EXPECT_NEAR(bar(), 85 - 10 * 1.6f, 1.1f);
    EXPECT_EQ(game->getScore(), 1) << "wrong taps never lower the score";

    // Between 0 and 5 a right tap before the next tick saves the run.
    game->getTimeBar()->setPercentage(3);
    tap(worldOf(ballOf(outer(), true)));
    // 3 + 10 = 13, read before any tick has drained the bar further.
    EXPECT_NEAR(bar(), 13, 0.01);
    play(0.5f);
    // The end of a run clears the calls of the front ring, so a call still set shows that the run
    // goes on.
    EXPECT_EQ(outer()->getRightCall() != nullptr, true);
    EXPECT_EQ(running(), game);
}

TEST_F(CRotationBallTest, TheRunEndsAtTheNextTickAfterTheBarEmptiesWithTheRingsCollapsing)
{
    tapOuter(true);
    // Less than the 25 a wrong tap costs: 20 - 25 has to stop at 0 instead of going negative.
    game->getTimeBar()->setPercentage(20);
    tap(worldOf(ballOf(outer(), false)));
    EXPECT_EQ(bar(), 0);
    EXPECT_NE(outer()->getRightCall(), nullptr) << "the run goes on until the next tick";
    // Seven frames are enough to reach the tick that notices the empty bar and ends the run.
    step(7);
    EXPECT_EQ(outer()->getRightCall(), nullptr);
    play(0.8f);
    for (CBallTable* ring : game->getRings())
        EXPECT_LT(ring->getScale(), 0.01f) << "collapsed";
    EXPECT_EQ(game->getScore(), 1);
    play(0.3f);
    // Only the pointer is compared, because the game may already be destroyed once another scene
    // runs.
    EXPECT_NE(running(), game);
}

TEST_F(CRotationBallTest, AWrongTapWithTheBarEmptyEndsTheRunWithoutANewRing)
{
    tapOuter(false);
    // Set by hand with no time passing before the tap, so the tap meets the empty bar before a
    // tick can end the run.
    game->getTimeBar()->setPercentage(0);
    CBallTable* front = outer();
    tap(worldOf(ballOf(front, false)));
    EXPECT_EQ(outer(), front) << "no new ring";
    // Already cleared with no further waiting, so it is the tap that ends this run and not the
    // next tick.
    EXPECT_EQ(front->getErrorCall(), nullptr);
    play(0.9f);
    EXPECT_FLOAT_EQ(front->getScale(), 1.2f) << "no collapse";
    EXPECT_EQ(running(), game);
    play(0.2f);
    // The scene changes between 0.9 and 1.1 s after the tap.
    EXPECT_NE(running(), game);
}

} // namespace
