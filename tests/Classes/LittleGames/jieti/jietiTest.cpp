// The stair climber's rules: the start, right and wrong jumps, the slides and their interval,
// the three ways to lose, the drops from fifty points on and the hand-over of the score.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LittleGames/jieti/jieti.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "tests/Classes/LittleGames/GameSceneFixture.h"

using namespace engine;

namespace {

// Plays the game through its button handlers, as a player would, and reads the outcome from its
// getters. The helpers compare the ball's column with that of the next step to know which button
// is right.
class JietiTest : public minitest::GameSceneFixture {
protected:
    jieti* start() { return show(jieti::create()); }
    // Presses the button that jumps onto the next step.
    static void pressRight(jieti* game)
    {
        // Neighbouring steps are at most one column apart, so the sign alone picks the button:
        // ball in 3 and next step in 2 gives -1, the left button.
        const int d = game->getNextColumn() - game->getBallColumn();
        if (d < 0)
            game->onLeftBtn(nullptr);
        else if (d == 0)
            game->onUpBtn(nullptr);
        else
            game->onRightBtn(nullptr);
    }
    // Presses a button that jumps into the air.
    static void pressWrong(jieti* game)
    {
        // If the next step is straight above, going right misses it; if it lies to either side,
        // going straight up does.
        const int d = game->getNextColumn() - game->getBallColumn();
        if (d == 0)
            game->onRightBtn(nullptr);
        else
            game->onUpBtn(nullptr);
    }
    // Climbs as a quick player would: a right jump whenever there is a step to jump to.
    void climb(jieti* game, int score)
    {
        // The frame limit of 7200 ends the loop if the game stalls short of the score. Callers
        // therefore check the score or the running state afterwards.
        for (int frame = 0; frame < 60 * 120 && game->getScore() < score && game->getIsRunning(); ++frame) {
            // With two steps left a press is ignored, so the climber waits for a slide to bring
            // another one.
            if (game->getSteps().size() > 2)
                pressRight(game);
            step();
        }
    }
    // Returns copies, so a snapshot stays comparable after the steps have moved or gone.
    std::vector<Vec2> stepPositions(jieti* game)
    {
        std::vector<Vec2> out;
        for (size_t i = 0; i < game->getSteps().size(); ++i)
            out.push_back(game->getSteps().at(i)->getPosition());
        return out;
    }
    // Null while any other scene is running, so a non-null result also proves that the game has
    // handed over.
    ChallengeGameOverScene* results() { return dynamic_cast<ChallengeGameOverScene*>(manager()->getRunningScene()); }
};

TEST_F(JietiTest, TheStairWaitsForTheFirstRightJumpAndStaysInItsColumns)
{
    jieti* game = start();
    const Size board = game->getBoard()->getContentSize();
    ASSERT_EQ(game->getSteps().size(), 11u);
    EXPECT_EQ(game->getSteps().at(0)->getPosition(), Vec2(board.width / 2 - 36, board.height / 2 - 396));
    EXPECT_EQ(game->getBallColumn(), 3);
    // The ball is a child of the step it stands on and so moves with it when the stair slides.
    EXPECT_EQ(game->getBall()->getParent(), game->getSteps().at(0));
    EXPECT_EQ(store()->getIntegerForKey("playMode_10"), 1);
    // Taken before any press; five idle seconds are far longer than the first slide interval of
    // 0.8 s, so a slide that started too early would show.
    const std::vector<Vec2> before = stepPositions(game);
    play(5);
    EXPECT_EQ(stepPositions(game), before) << "nothing scrolls before the first right jump";

    climb(game, 30);
    ASSERT_TRUE(game->getIsRunning());
    EXPECT_EQ(game->getScore(), 30);
    EXPECT_EQ(game->getScoreLabel()->getString(), "30");
    // Passed steps leave the list, which keeps the ball's step at index 0 even after thirty jumps.
    EXPECT_EQ(game->getBall()->getParent(), game->getSteps().at(0));
    for (size_t i = 0; i < game->getSteps().size(); ++i) {
        const int column = game->columnOf(game->getSteps().at(i)->getPositionX());
        EXPECT_GE(column, 0);
        EXPECT_LT(column, jieti::kColumns);
        if (i > 0) { // one row above the step before, at most one column aside
            EXPECT_LE(std::abs(column - game->columnOf(game->getSteps().at(i - 1)->getPositionX())), 1);
        }
    }
}

TEST_F(JietiTest, AWrongFirstPressEndsWithNoScoreAndNoSlide)
{
    jieti* game = start();
    pressWrong(game);
    EXPECT_FALSE(game->getIsRunning());
    // Taken after the losing press, so it would reveal movement caused by the extra press as well
    // as by a slide.
    const std::vector<Vec2> before = stepPositions(game);
    // Further presses reach nothing.
    pressRight(game);
    EXPECT_EQ(game->getScore(), 0);
    // One second is longer than the first interval of 0.8 s: a slide still scheduled would have
    // happened by now. The results scene needs the further two seconds.
    play(1.0f);
    EXPECT_EQ(stepPositions(game), before);
    play(2.0f);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->getScore(), 0);
}

TEST_F(JietiTest, TheGameOverSoundFollowsThePlayersSoundSwitch)
{
    for (bool voice : {false, true}) {
        SCOPED_TRACE(voice ? "sound on" : "sound off");
        // Whether the sound is loaded stands in for whether it was played, so a load left over
        // from an earlier run would spoil the pass with sound off.
        AudioEngine::end(); // forgets what earlier runs loaded
        GameData::getInstance()->setIsVoiceEnable(voice);
        pressWrong(start());
        play(3.0f);
        ASSERT_NE(results(), nullptr);
        EXPECT_EQ(AudioEngine::getInstance()->isEffectLoaded("audio/gameover.wav"), voice);
        manager()->popScene();
        // Lets the return from the results settle before the next game is shown.
        step(2);
    }
    AudioEngine::end();
}

// A jump needs a step beyond the one it lands on. From three steps it is allowed and leaves two;
// from two, presses are dropped without being judged until a slide adds a step.
TEST_F(JietiTest, WithThreeStepsLeftOneMoreJumpIsTakenAndThenPressesWaitForASlide)
{
    jieti* game = start();
    pressRight(game); // the first right jump starts the slides and adds a step at once
    // No frame is stepped in this loop, so no timed slide refills the stair and the jumps run it
    // down to three.
    while (game->getSteps().size() > 3)
        pressRight(game);
    const int score = game->getScore();
    pressRight(game);
    EXPECT_EQ(game->getScore(), score + 1);
    ASSERT_EQ(game->getSteps().size(), 2u);
    const int direction = game->getLastDirection();
    // Up and left cannot both be right, so if these presses were judged at least one would end the
    // run.
    game->onUpBtn(nullptr);
    game->onLeftBtn(nullptr);
    EXPECT_EQ(game->getScore(), score + 1);
    EXPECT_EQ(game->getLastDirection(), direction);
    EXPECT_TRUE(game->getIsRunning());
    // One interval plus a small margin gives exactly one slide, which takes the stair from two
    // steps to three.
    play(game->getSlideInterval() + 0.05f);
    EXPECT_EQ(game->getSteps().size(), 3u);
}

// Each direct call to the slide handler shortens the interval by 0.02 while it is still above 0.4,
// and otherwise sets it to 0.4.
TEST_F(JietiTest, TheSlideIntervalShrinksByTwoHundredthsToItsFloor)
{
    jieti* game = start();
    std::vector<float> seen;
    for (int i = 0; i < 24; ++i) {
        // Read before the call, so seen[i] is the interval after i slides.
        seen.push_back(game->getSlideInterval());
        game->zidongHualuo(0);
    }
    EXPECT_FLOAT_EQ(seen[0], 0.8f);
    EXPECT_FLOAT_EQ(seen[1], 0.78f);
    // Twenty repeated subtractions leave slightly more than 0.4, so the interval is cut once more
    // to about 0.38 before the floor applies. The exact comparisons fix this order: testing after
    // the subtraction, or computing 0.8 - 0.02 * i afresh, would change these values.
    EXPECT_EQ(seen[20], 0.40000024f);
    EXPECT_EQ(seen[21], 0.38000023f);
    EXPECT_EQ(seen[22], 0.4f);
    EXPECT_EQ(seen[23], 0.4f);
}

TEST_F(JietiTest, ABallCarriedBelowTheBoardEndsTheRunWithItsPoints)
{
    jieti* game = start();
    pressRight(game);
    pressRight(game);
    ASSERT_EQ(game->getScore(), 2);
    // No more presses: the slides alone carry the ball's step down until the ball is under the
    // bottom line. The frame limit keeps a stuck stair from hanging the test.
    for (int frame = 0; frame < 60 * 20 && game->getIsRunning(); ++frame)
        step();
    ASSERT_FALSE(game->getIsRunning());
    EXPECT_NE(game->getChildByName("overlay"), nullptr);
    const float y = game->getBall()->convertToWorldSpace(Vec2::ZERO).y;
    EXPECT_LT(y, game->getBottomLine()->convertToWorldSpace(Vec2::ZERO).y);
    // The results come after a fixed 0.8 s plus a fall whose time grows with the ball's height,
    // one second per window height; 0.2 s is margin. A ball at a quarter of the height would need
    // 0.8 + 0.25.
    play(0.8f + y / kHeight + 0.2f);
    ASSERT_NE(results(), nullptr);
    EXPECT_EQ(results()->getScore(), 2);
}

TEST_F(JietiTest, DropsStartAtFiftyPointsAndOneThatMeetsTheBallEndsTheRun)
{
    jieti* game = start();
    climb(game, 49);
    ASSERT_EQ(game->getScore(), 49);
    EXPECT_EQ(game->getDrop(), nullptr);
    // The climb may stop with two steps left, when the fiftieth jump would be ignored; waiting for
    // a slide makes sure that it counts.
    while (game->getSteps().size() <= 2)
        step();
    pressRight(game);
    ASSERT_EQ(game->getScore(), 50);
    ASSERT_NE(game->getDrop(), nullptr);
    EXPECT_EQ(game->getDrop()->getOpacity(), 255);
    EXPECT_TRUE(game->isScheduled(schedule_selector(jieti::updateshuiDi)));
    // Straight onto the ball.
    Sprite* drop = game->getDrop();
    // Its own movement has to stop, or it would carry the drop away from the spot set below.
    drop->stopAllActions();
    const Size size = drop->getContentSize();
    // The ball's origin goes through world space into the board's coordinates, because ball and
    // drop have different parents. Half the scaled size is added so that a drop placed by its
    // middle covers that point: 40 wide at scale 0.5 shifts by 10.
    drop->setPosition(game->getBoard()->convertToNodeSpace(game->getBall()->convertToWorldSpace(Vec2::ZERO)) +
                      Vec2(size.width * drop->getScaleX() / 2, size.height * drop->getScaleY() / 2));
    step();
    EXPECT_FALSE(game->getIsRunning());
    // Ending the run also stops the drop check, so one hit cannot end the game twice.
    EXPECT_FALSE(game->isScheduled(schedule_selector(jieti::updateshuiDi)));
    play(0.3f);
    EXPECT_EQ(drop->getOpacity(), 0);
}

TEST_F(JietiTest, ABallAlreadyBelowTheScreenEndsWhereItIsAndTheResultsFollow)
{
    jieti* game = start();
    game->retain(); // looked at after it has left the stage
    Sprite* ball = game->getBall();
    // The step's y that puts the ball's origin 50 below the window's lower edge.
    const Vec2 below = ball->getParent()->convertToNodeSpace(Vec2(kWidth / 2, -50));
    ball->setPosition(below);
    game->timeOver();
    // With no fall to wait for, the fixed 0.8 s and a small margin are enough.
    play(0.9f);
    EXPECT_NEAR(ball->convertToWorldSpace(Vec2::ZERO).y, -50, 0.01f) << "no fall of a negative height";
    EXPECT_NE(results(), nullptr);
    game->release();
}

TEST_F(JietiTest, TheCountdownTimeShowsMinutesSecondsAndHundredths)
{
    jieti* game = start();
    // Minutes are not folded into hours, so 6000.125 s shows as 100:00:12. Apart from 0.999, the
    // fractions are exact in binary, which keeps cutting to hundredths free of rounding surprises.
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        {0, "00:00:00"},        {0.25f, "00:00:25"},   {0.999f, "00:00:99"}, // hundredths are cut, not rounded
        {59.5f, "00:59:50"},    {60, "01:00:00"},      {65.75f, "01:05:75"},
        {3599.5f, "59:59:50"},  {6000.125f, "100:00:12"},
    };
    for (const auto& c : cases) {
        game->setTimeLeft(c.seconds);
        EXPECT_EQ(game->getDisplayStr(false), c.shown) << c.seconds;
    }
    // With jitter the hundredths move by one at most, and wrap round rather than show a sign.
    for (float seconds : {0.0f, 0.25f, 0.999f}) {
        game->setTimeLeft(seconds);
        const std::string plain = game->getDisplayStr(false);
        // The hundredths follow the six characters of "mm:ss:", which holds for these inputs below
        // one minute.
        const int h = std::stoi(plain.substr(6));
        // The jitter can differ from call to call, so a single call could miss a bad value.
        for (int i = 0; i < 30; ++i) {
            const std::string shown = game->getDisplayStr(true);
            ASSERT_EQ(shown.size(), 8u) << shown;
            EXPECT_EQ(shown.substr(0, 6), plain.substr(0, 6));
            const int jittered = std::stoi(shown.substr(6));
            // Adding 99 modulo 100 is one step down without going negative: 0 becomes 99, and 99
            // plus one becomes 0. The wrap leaves minutes and seconds alone, so 00:00:00 may show
            // as 00:00:99.
            EXPECT_TRUE(jittered == h || jittered == (h + 1) % 100 || jittered == (h + 99) % 100) << shown;
        }
    }
}

TEST_F(JietiTest, TheOlderJudgeAndStairMoveThatNothingCallsKeepTheStairWhole)
{
    jieti* game = start();
    game->updateTime(0.1f); // no bar: nothing to count down
    EXPECT_TRUE(game->getIsRunning());
    EXPECT_FLOAT_EQ(game->getTimeLeft(), 0);
    EXPECT_TRUE(game->onTouchBegan(nullptr, nullptr));

    const std::vector<Vec2> before = stepPositions(game);
    size_t staying = 0;
    // Counted before the move with the gap already taken off: a picture exactly one gap up lands
    // on 0 and stays, anything lower goes.
    for (size_t i = 0; i < game->getStepImages().size(); ++i)
        staying += game->getStepImages().at(i)->getPositionY() - jieti::kStepGap >= 0 ? 1 : 0;
    game->moveTizi();
    const std::vector<Vec2> after = stepPositions(game);
    ASSERT_EQ(after.size(), before.size());
    // Unlike the pictures, the steps are all kept and each moves down by one gap.
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i] - Vec2(0, jieti::kStepGap));
    EXPECT_EQ(game->getStepImages().size(), staying) << "pictures moved below the board are gone";

    // The older judge, on fresh games until both a right and a wrong jump were judged.
    bool right = false;
    bool wrong = false;
    // Where the second step lies varies between games, so fresh ones are started until both
    // outcomes have been seen, at most twenty.
    for (int run = 0; run < 20 && !(right && wrong); ++run) {
        game = start();
        const size_t steps = game->getSteps().size();
        // Used again only after a wrong jump; after a right one the ball has gone with its step
        // and this pointer must not be followed.
        Sprite* ball = game->getBall();
        const Vec2 at = ball->getPosition();
        // The older judge takes the ball's column as it stands, without a button, so it is right
        // only when the next step is straight above.
        if (game->getBallColumn() == game->getNextColumn()) {
            // Fetched before the judge runs, because dropping the passed step moves index 2 to
            // index 1, where the next column is read from.
            Sprite* third = game->getSteps().at(2);
            game->jiance();
            right = true;
            EXPECT_EQ(game->getScore(), 1);
            EXPECT_EQ(game->getSteps().size(), steps) << "one step on top, the passed one gone";
            EXPECT_EQ(game->getNextColumn(), game->columnOf(third->getPositionX()));
            EXPECT_EQ(game->getBall(), nullptr) << "the ball, left on the passed step, goes with it";
            EXPECT_TRUE(game->getIsRunning());
        } else {
            game->jiance();
            wrong = true;
            EXPECT_FALSE(game->getIsRunning());
            EXPECT_EQ(ball->getPosition(), at) << "not moved to the aimed spot";
            EXPECT_NE(game->getChildByName("overlay"), nullptr);
        }
        manager()->popScene();
        step(2);
    }
    // Without these two checks the loop could end with one of the branches never tried.
    EXPECT_TRUE(right);
    EXPECT_TRUE(wrong);
}

} // namespace
