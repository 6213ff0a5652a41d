// The pin shooter's rules: layout by screen shape, the waiting start, sticking and hits, the
// three modes of "chuji", the speed steps, pin expiry and the hand-over of the score.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "LittleGames/dian/Dian.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"
#include "gui/zemUIProgressBar.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "tests/Classes/LittleGames/GameSceneFixture.h"

using namespace engine;

namespace {

// Tests build the game with start(), wait for a gap and shoot with shootClear(), then step far
// enough for the pin to land before they read the score. Creating the game does not begin its run:
// the first tap does, so a test that needs a running clock has to shoot first.
class DianTest : public minitest::GameSceneFixture {
protected:
    // A negative mode leaves the key unwritten, which is how a test gets the absent-key case. The
    // mode is stored before create() runs, so it is there whenever the game reads it.
    Dian* start(int mode)
    {
        if (mode >= 0)
            store()->setIntegerForKey(Dian::kModeKey, mode);
        return show(Dian::create());
    }
    static Vec2 centreOf(Node* node)
    {
        // Half the content size is a point in the node's own space, so the conversion gives the
        // true centre whatever the anchor, scale or turn of the node and its parents.
        const Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // Slot 1 is the front of the waiting queue, and a shot climbs straight up from it by
    // shotRise(), so this is the pin's landing place in the game's coordinates.
    static Vec2 arrival(Dian* game) { return game->slotPosition(1) + Vec2(0, game->shotRise()); }
    // Waits until no head will be near where a shot pin arrives, then shoots one.
    void shootClear(Dian* game)
    {
        const Vec2 disc = game->discCentre();
        // Gives up waiting after 600 frames, ten seconds or two turns at the starting period, and
        // shoots anyway, so a crowded disc shows up as a failed expectation and not as a hang.
        for (int frame = 0; frame < 600; ++frame) {
            // Predicts how far the disc turns while the pin flies, plus two frames of slack, in
            // radians. At a period of 5 s the disc makes 72 degrees a second, so the slack alone
            // is 2.4 degrees. The minus sign makes the rotation below clockwise, as y points up.
            const float turn = -(360.0f / game->getPeriod()) * (Dian::kShotTime + 2.0f / 60.0f) * 3.14159265f / 180.0f;
            bool clear = true;
            for (size_t i = 0; i < game->getHeads().size(); ++i) {
                const Vec2 v = centreOf(game->getHeads().at(i)) - disc;
                // Rotates the head's offset from the disc centre by the predicted turn, which
                // gives its place when the pin arrives.
                const Vec2 later(v.x * std::cos(turn) - v.y * std::sin(turn), v.x * std::sin(turn) + v.y * std::cos(turn));
                // A head must be more than 100 away both now and at the arrival, so that the pin
                // meets none on its way in or at the end.
                clear = clear && (disc + later).distance(arrival(game)) > 100 && (disc + v).distance(arrival(game)) > 100;
            }
            // The check comes before the step, so the tap goes out on the very frame the
            // prediction was made for. Stepping first would leave the prediction a frame old.
            if (clear)
                break;
            step();
        }
        // The pin is still in flight when this returns; callers step on, usually ten frames,
        // before they look at the score.
        tap(Vec2(360, 200));
    }
    static std::string numberOf(Node* pin)
    {
        // The number is found by the child's type, not by its index, so other children of the pin
        // do not matter. A pin without a label gives an empty string, which matches no expected
        // number.
        for (Node* child : pin->getChildren())
            if (auto* label = dynamic_cast<Label*>(child))
                return label->getString();
        return "";
    }
    // Null while the running scene is of another type, so tests assert on it before they read the
    // score.
    ChallengeGameOverScene* results() { return dynamic_cast<ChallengeGameOverScene*>(manager()->getRunningScene()); }
};

TEST_F(DianTest, TheLayoutFollowsTheScreenShape)
{
    // firstSlotBelow is the distance from the window's centre down to slot 1. With a height of
    // 1280 the centre is 640, so the first row expects slots at 365, 315, 265 and 215, and the
    // second at 440, 390, 340 and 290.
    struct Case {
        Size window;
        float scale, firstSlotBelow, rise;
    };
    for (const Case& c : {Case{Size(720, 1280), 1.5f, 275, 105}, Case{Size(1000, 1280), 1.05f, 200, 90}}) {
        SCOPED_TRACE(c.scale);
        // The window must have its size before create(), because the game is never shown here and
        // its layout is read straight after creation.
        manager()->setWinSize(c.window);
        Dian* game = Dian::create();
        ASSERT_NE(game, nullptr);
        EXPECT_FLOAT_EQ(game->getLayoutScale(), c.scale);
        const float centreY = c.window.height / 2;
        for (int k = 1; k <= 4; ++k) {
            // Slots count from 1 but the queue from 0, so slot k holds entry k - 1, whose label
            // reads k.
            Sprite* pin = game->getQueue().at(static_cast<size_t>(k - 1));
            EXPECT_FLOAT_EQ(pin->getPositionY(), centreY - c.firstSlotBelow - 50.0f * static_cast<float>(k - 1));
            EXPECT_EQ(numberOf(pin), "." + std::to_string(k));
        }
        EXPECT_FLOAT_EQ(game->shotRise(), c.rise);
        EXPECT_EQ(game->getHeads().size(), 8u);
        EXPECT_EQ(game->getSticks().size(), 8u);
    }
}

TEST_F(DianTest, NothingAdvancesBeforeTheFirstTapAndTheEnterCountsAPlay)
{
    Dian* game = start(Dian::kModeTimed);
    // Twelve seconds is twice what the clock holds and past the first speed-up, so a clock or a
    // disc timer that ran while waiting would show in the values below.
    play(12);
    EXPECT_FALSE(game->getIsStarted());
    EXPECT_FLOAT_EQ(game->getElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(game->getTimeLeft(), 6.0f);
    EXPECT_FLOAT_EQ(game->getPeriod(), 5.0f);
    EXPECT_FLOAT_EQ(game->getProgressBar()->getPercentage(), 100.0f);
    EXPECT_FALSE(game->getIsOver());
    EXPECT_EQ(store()->getIntegerForKey("playMode_06"), 1);
}

TEST_F(DianTest, StuckPinsScoreTurnWithTheDiscAndAreNumberedInOrder)
{
    Dian* game = start(0);
    for (int n = 1; n <= 3; ++n) {
        shootClear(game);
        step(10);
        ASSERT_FALSE(game->getIsOver());
        EXPECT_EQ(game->getScore(), n);
        EXPECT_EQ(numberOf(game->getHeads().back()), "." + std::to_string(n));
        // Shot pins keep their entries in the queue, so after n shots the first waiting pin is
        // entry n with number n + 1. After two shots, entries 2 to 5 read ".3" to ".6".
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(numberOf(game->getQueue().at(static_cast<size_t>(n + k))), "." + std::to_string(n + 1 + k));
    }
    EXPECT_EQ(game->getScoreLabel()->getString(), "3");
    // The newest pin turns with the disc.
    const float before = game->getSticks().back()->getRotation();
    play(0.5f);
    // Half a second is half of 360 degrees divided by the period: 36 degrees at 5 s.
    EXPECT_NEAR(game->getSticks().back()->getRotation() - before, 180.0f / game->getPeriod(), 1.0f);
}

TEST_F(DianTest, AHeadAtExactlyTheHitDistanceIsMissedAndOneJustInsideEndsTheRun)
{
    Dian* game = start(0);
    Sprite* head = game->getHeads().at(0);
    // Head and pin are compared by the origin corners of their own spaces, not by their centres.
    // No frame is stepped after this reading, so the head stays where it was measured.
    const Vec2 q = head->convertToWorldSpace(Vec2::ZERO);
    const float w = head->getContentSize().width;
    // The hit distance is one head width times the layout scale plus a tenth of the width: at a
    // scale of 1.5 that is 1.6 widths.
    const float reach = w * game->getLayoutScale() + w * 0.1f;
    // An axis direction in which no other head comes within reach.
    Vec2 direction;
    for (Vec2 d : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1)}) {
        bool alone = true;
        // Head 0 is the target, so the loop begins at 1. Another head within reach of the chosen
        // spot would end the run by itself and hide what the boundary check decides.
        for (size_t i = 1; i < game->getHeads().size(); ++i)
            alone = alone && game->getHeads().at(i)->convertToWorldSpace(Vec2::ZERO).distance(q + d * reach) > reach + 1;
        if (alone) {
            direction = d;
            break;
        }
    }
    ASSERT_NE(direction, Vec2::ZERO);
    // The nearest point that is not strictly inside.
    Vec2 p = q + direction * reach;
    // Moves p by one representable float along the axis in use: positive infinity leads away from
    // the head, negative infinity back to it. Multiplying by the direction gives the right sign on
    // either side, and the branch avoids the zero component, where infinity times zero would be
    // NaN.
    auto nudge = [&](float toward) {
        if (direction.x != 0)
            p.x = std::nextafter(p.x, toward * direction.x);
        else
            p.y = std::nextafter(p.y, toward * direction.y);
    };
    // Rounding can leave p a hair inside the reach, so it is moved out until the comparison is no
    // longer strictly less.
    while (p.distance(q) < reach)
        nudge(std::numeric_limits<float>::infinity());
    Sprite* pin = zem_CreateSprite("chazheng_3.png");
    // With the anchor at the corner, the position set below is the same corner that was measured
    // on the head.
    pin->setAnchorPoint(Vec2::ZERO);
    pin->setPosition(p);
    game->addChild(pin);
    game->onCollisionSp(pin);
    EXPECT_FALSE(game->getIsOver());
    EXPECT_EQ(game->getScore(), 0); // not arrived either, so it does not stick
    nudge(-std::numeric_limits<float>::infinity());
    // Makes sure that one float back really counts as inside after rounding; otherwise the last
    // expectation would test nothing.
    ASSERT_LT(p.distance(q), reach);
    pin->setPosition(p);
    game->onCollisionSp(pin);
    EXPECT_TRUE(game->getIsOver());
}

TEST_F(DianTest, ATapDuringAPinsFlightIsRefusedAndOneAfterItsArrivalIsTaken)
{
    Dian* game = start(0);
    shootClear(game);
    Sprite* pin = game->getQueue().at(0);
    // The flight is a single running action, so a second shot of the same pin would raise this
    // count to two.
    ASSERT_EQ(pin->getNumberOfRunningActions(), 1u);
    step(2);
    // Pressed without a release, so the count is read at the touch's start, while the pin is two
    // frames into its flight.
    press(Vec2(360, 200)); // the pin is still on its way
    EXPECT_EQ(pin->getNumberOfRunningActions(), 1u) << "the same pin is not sent twice";
    release(Vec2(360, 200));
    step(10);
    ASSERT_FALSE(game->getIsOver());
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_EQ(game->getHeads().size(), 9u) << "eight starting pins and the one shot";
    shootClear(game);
    step(10);
    EXPECT_EQ(game->getScore(), 2);
}

TEST_F(DianTest, AHitShowsTheNextOrdinalButHandsOnlyTheStuckPinsToTheResults)
{
    Dian* game = start(0);
    shootClear(game);
    // Stops on the first frame on which the pin has stuck. At a period of 5 s the disc turns 1.2
    // degrees a frame, so waiting longer would carry the first pin out of the second one's way.
    for (int frame = 0; frame < 10 && game->getScore() == 0; ++frame)
        step();
    ASSERT_EQ(game->getScore(), 1);
    // A second pin right behind the first lands on its head.
    tap(Vec2(360, 200));
    step(8);
    ASSERT_TRUE(game->getIsOver());
    // The pin that hits still raises the shown score to 2, while the results below receive 1, the
    // count of pins that stuck.
    EXPECT_EQ(game->getScore(), 2);
    Node* failed = game->getGameLayer()->getChildByName("failedPin");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(numberOf(failed->getChildren().at(0)), ".2");
    const float angle = game->getSticks().at(0)->getRotation();
    play(0.3f);
    EXPECT_FLOAT_EQ(game->getSticks().at(0)->getRotation(), angle); // the disc stands still
    play(1.0f);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->getScore(), 1);
}

TEST_F(DianTest, TheTimedModeEndsFiveSecondsAfterTheLastRefill)
{
    Dian* game = start(Dian::kModeTimed);
    shootClear(game);
    step(10);
    ASSERT_EQ(game->getScore(), 1);
    EXPECT_FLOAT_EQ(game->getTimeLeft(), 6.0f) << "a refill never passes the ceiling";
    int frames = 0;
    // The cap of 600 frames ends the loop even if the clock never runs out.
    while (!game->getIsOver() && frames < 600) {
        step();
        ++frames;
    }
    // The tolerance of 0.12 s accepts 293 to 307 frames, although the clock reads 6.0 when the
    // count begins.
    EXPECT_NEAR(frames / 60.0f, 5.0f, 0.12f);
    // The clock runs out on the tick that would take the bar's last step.
    EXPECT_LE(game->getProgressBar()->getPercentage(), 2.0f);
    play(1.1f);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->getScore(), 1);
}

TEST_F(DianTest, OnlyTheTimedModeEndsByTimeAndTheHiddenModeHidesTheBar)
{
    struct Case {
        int mode; // -1: the key is absent
        float barAfter;
    };
    for (const Case& c : {Case{-1, 0.0f}, Case{Dian::kModeHidden, 0.0f}}) {
        SCOPED_TRACE(c.mode);
        Dian* game = start(c.mode);
        EXPECT_EQ(game->getTimeMode(), c.mode < 0 ? 0 : c.mode);
        EXPECT_FLOAT_EQ(game->getProgressBar()->getPercentage(), c.mode == Dian::kModeHidden ? 0.0f : 100.0f);
        shootClear(game);
        // Eight seconds outlast the six on the clock, so an untimed run that obeyed the clock
        // would be over by now. With the key absent the bar drains from 100 to 0 without ending
        // anything.
        play(8);
        EXPECT_FALSE(game->getIsOver());
        EXPECT_FLOAT_EQ(game->getProgressBar()->getPercentage(), c.barAfter) << "pins refill only the timed bar";
        // Removes this game before the next case starts, so that the cases do not stack up; the
        // two steps let the scene change happen.
        manager()->popScene();
        step(2);
    }
}

TEST_F(DianTest, TheDiscSpeedsUpThreeTimesAndThePinsKeepTheirAngles)
{
    Dian* game = start(0);
    shootClear(game);
    const float gap = game->getSticks().at(1)->getRotation() - game->getSticks().at(0)->getRotation();
    // Pairs of run time and expected period: still 5 s at 9.8, then half a second less just after
    // 10, 20 and 30. The last pair shows that 40 s brings no fourth step.
    for (auto [seconds, period] : {std::pair<float, float>{9.8f, 5.0f}, {10.5f, 4.5f}, {20.5f, 4.0f}, {30.5f, 3.5f},
                                   {40.0f, 3.5f}}) {
        // The times are absolute run times. The shot has already used up some of the run, so the
        // wait is what remains up to the target.
        play(seconds - game->getElapsed());
        EXPECT_FLOAT_EQ(game->getPeriod(), period) << seconds;
    }
    const float later = game->getSticks().at(1)->getRotation() - game->getSticks().at(0)->getRotation();
    // Either rotation may have gained or lost whole turns. Adding 720 keeps the operand positive
    // and the remainder drops the turns: a change of -360 becomes 360 and leaves 0.
    EXPECT_NEAR(std::fmod(later - gap + 720.0f, 360.0f), 0.0f, 0.5f);
}

TEST_F(DianTest, PlayerPinsExpireBetweenEightAndTwelveSecondsAndTheStartingPinsStay)
{
    Dian* game = start(0);
    shootClear(game);
    step(10);
    ASSERT_EQ(game->getHeads().size(), 9u);
    // With the ten frames above this is about 7.97 s after the tap, just short of the earliest
    // expiry. The next wait brings it to about 12.37 s, past the latest.
    play(7.8f);
    EXPECT_EQ(game->getHeads().size(), 9u);
    EXPECT_EQ(game->getSticks().size(), 9u);
    play(4.4f);
    EXPECT_EQ(game->getHeads().size(), 8u);
    EXPECT_EQ(game->getSticks().size(), 8u);
}

TEST_F(DianTest, PinsTakeTheChosenBlockColourAndTheDiscKeepsItsOwn)
{
    store()->setIntegerForKey("gameColorR", 10);
    store()->setIntegerForKey("gameColorG", 200);
    store()->setIntegerForKey("gameColorB", 30);
    Dian* game = start(0);
    EXPECT_FALSE(game->getUseFourColors());
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(game->getQueue().at(i)->getColor(), Color3B(10, 200, 30));
    EXPECT_EQ(game->getDisc()->getColor(), Dian::kDiscColor);
    EXPECT_EQ(game->getHeads().at(0)->getColor(), Dian::kDiscColor);

    manager()->popScene();
    step(2);
    // Equal channels of 42, or of 11, are not taken as a chosen colour: the game turns to its four
    // colours, and a pin's colour then follows from the colour index stored for its queue entry.
    for (int level : {42, 11}) {
        for (const char* key : {"gameColorR", "gameColorG", "gameColorB"})
            store()->setIntegerForKey(key, level);
        Dian* plain = Dian::create();
        EXPECT_TRUE(plain->getUseFourColors());
        EXPECT_EQ(plain->getQueue().at(0)->getColor(), Dian::yanse(plain->getQueueColor(0)));
    }
}

} // namespace
