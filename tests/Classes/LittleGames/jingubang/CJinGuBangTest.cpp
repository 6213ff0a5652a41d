// The stick bridge and its game base: the toolkit defaults it leaves, the container emptied on
// leaving the stage, the first platforms, the judging of a stick at the platform's edges, the
// crossing and slide, the next platform, and the hand-over of the score after a miss.
#include <gtest/gtest.h>

#include "LittleGames/jingubang/CJinGuBang.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemUiGlobalData.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "tests/Classes/LittleGames/GameSceneFixture.h"

using namespace engine;

namespace {

// Drives whole games through touches and elapsed time, then reads positions, scores and the
// running scene. A case shows a new game, drops a stick of a chosen length between press and
// release, and lets enough time pass for the fall, the crossing, and then either the slide or the
// results. Platform widths are random, so expected lengths are computed from the live platforms
// instead of being fixed. Tests that show several games pop the scene and step before starting the
// next one.
class CJinGuBangTest : public minitest::GameSceneFixture {
protected:
    CJinGuBang* start() { return show(CJinGuBang::create()); }
    // Holds and releases with the stick at exactly that length, then waits for the fall.
    static void dropStick(CJinGuBang* game, float length)
    {
        // A fatal assertion returns only from the function it stands in, so a refused touch ends
        // this helper while the calling test goes on.
        ASSERT_TRUE(game->TouchBegin(nullptr, nullptr));
        // No frame runs between press and release, so growth cannot add to the length set here.
        game->getStick()->setContentSize(Size(2, length));
        game->TouchEnded(nullptr, nullptr);
    }
    static float gap(CJinGuBang* game)
    {
        // With the current platform at 0 and 100 wide and the next one at 240, the gap is 140, the
        // length that just touches the near edge.
        return game->getNextPlatform()->getPositionX() - CJinGuBang::rightOf(game->getPlatform());
    }
    // The cast gives null while any other scene is running, so the same call tells whether the
    // results have come and gives access to them.
    ChallengeGameOverScene* results() { return dynamic_cast<ChallengeGameOverScene*>(manager()->getRunningScene()); }
};

TEST_F(CJinGuBangTest, BuildingSetsTheToolkitDefaultsAndLeavingEmptiesOnlyTheContainer)
{
    // Red is set first so that white afterwards can only come from building the game.
    zemUiGlobalData::getInstance()->setFontColor(Color3B::RED);
    CJinGuBang* game = start();
    EXPECT_EQ(zemUiGlobalData::getInstance()->getFontColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(zemUiGlobalData::getInstance()->getFontSize(), 30.0f);
    ASSERT_GT(game->getContainer()->getChildrenCount(), 0u);
    EXPECT_TRUE(game->getBackground()->isVisible());
    EXPECT_EQ(store()->getIntegerForKey("playMode_04"), 1);
    const size_t children = game->getChildrenCount();
    // The extra reference keeps the game readable after its scene has been popped; the release at
    // the end balances it.
    game->retain();
    manager()->popScene();
    step(2);
    EXPECT_EQ(game->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(game->getChildrenCount(), children) << "the background, plate and score display stay";
    game->release();
}

TEST_F(CJinGuBangTest, TheGameStartsWithoutTheBasesScoreDigits)
{
    // The file exists but cannot be decoded, so the label that needs it stays null while the rest
    // of the game must still be built.
    writeResource("fonts/num1.png", "not a picture");
    CJinGuBang* game = start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getScoreLabel(), nullptr);
    EXPECT_NE(game->getBigScoreLabel(), nullptr);
    EXPECT_NE(game->getNextPlatform(), nullptr) << "the restart has built the first platforms";
}

TEST_F(CJinGuBangTest, TheFirstPlatformsAndTheBallStartWithinTheirRanges)
{
    // The widths are random, so one game would prove little about the bounds; twelve games sample
    // them, and each one also adds to the stored play count checked at the end.
    for (int run = 0; run < 12; ++run) {
        CJinGuBang* game = start();
        const float first = game->getPlatform()->getContentSize().width;
        const float next = game->getNextPlatform()->getContentSize().width;
        EXPECT_GE(first, 90);
        EXPECT_LE(first, 209);
        EXPECT_GE(next, 45);
        EXPECT_LE(next, 144);
        EXPECT_FLOAT_EQ(game->getPlatform()->getPositionX(), 0);
        EXPECT_FLOAT_EQ(game->getNextPlatform()->getPositionX(), 240);
        EXPECT_FLOAT_EQ(game->getPlatform()->getContentSize().height, 0.375f * kHeight);
        EXPECT_EQ(game->getPlatform()->getColor(), game->getNextPlatform()->getColor());
        const Sprite* ball = game->getBall();
        // The ball stands 4 points short of the platform's right edge: on a platform 100 wide, a
        // ball 40 wide has its x at 100 - 20 - 4 = 76.
        EXPECT_FLOAT_EQ(ball->getPositionX(), first - ball->getContentSize().width / 2 - 4);
        manager()->popScene();
        step(2);
    }
    EXPECT_EQ(store()->getIntegerForKey("playMode_04"), 12);
}

TEST_F(CJinGuBangTest, OnlyATipStrictlyInsideTheNextPlatformReachesIt)
{
    struct Case {
        const char* what;
        // With a gap of 140 and a next platform 60 wide, the factors 0, 0.5, 1 and 1.4 give sticks
        // of 140, 170, 200 and 224; only 170 ends strictly between 140 and 200.
        float extra; // beyond the gap, in widths of the next platform
        bool reaches;
    };
    for (const Case& c : {Case{"on the near edge", 0.0f, false}, Case{"inside", 0.5f, true},
                          Case{"on the far edge", 1.0f, false}, Case{"too long", 1.4f, false}}) {
        SCOPED_TRACE(c.what);
        CJinGuBang* game = start();
        const float ballX = game->getBall()->getPositionX();
        const float length = gap(game) + c.extra * game->getNextPlatform()->getContentSize().width;
        dropStick(game, length);
        // The margin of 0.05 seconds carries the game just past the ball's arrival, when the score
        // is read.
        play(CJinGuBang::kFallTime + CJinGuBang::kCrossTime + 0.05f);
        if (c.reaches) {
            EXPECT_EQ(game->getScore(), 1) << "the point counts when the ball arrives";
            EXPECT_EQ(game->getBigScoreLabel()->getString(), "1");
        } else {
            EXPECT_EQ(game->getScore(), 0);
            EXPECT_FLOAT_EQ(game->getStep(), length);
            EXPECT_NEAR(game->getBall()->getPositionX(), ballX + length, 0.01f) << "it rolls the whole stick";
        }
        // The longer wait brings a miss to the results scene, while a game that reached its
        // platform must still be running.
        play(1.2f);
        if (c.reaches) {
            EXPECT_EQ(results(), nullptr);
            manager()->popScene();
        } else {
            ASSERT_NE(results(), nullptr);
            EXPECT_EQ(results()->getScore(), 0);
            manager()->popScene();
        }
        step(2);
    }
}

TEST_F(CJinGuBangTest, AReachedPlatformSlidesBackToTheStartAndTheNextOneArrivesAfterIt)
{
    CJinGuBang* game = start();
    // Both references are taken before the first stick and compared after every round, so an error
    // that adds up from slide to slide would show.
    const float startRight = CJinGuBang::rightOf(game->getPlatform());
    const float startBall = game->getBall()->getPositionX();
    const Color3B color = game->getPlatform()->getColor();
    EXPECT_TRUE(game->getTip()->isVisible());
    for (int round = 1; round <= 5; ++round) {
        // Half the platform's width beyond the gap lands in its middle, which is inside for any
        // width.
        dropStick(game, gap(game) + game->getNextPlatform()->getContentSize().width / 2);
        EXPECT_FALSE(game->getTip()->isVisible());
        play(CJinGuBang::kFallTime + CJinGuBang::kCrossTime + 0.05f);
        ASSERT_EQ(game->getScore(), round);
        // Crossing, sliding and the new platform's entry take no new stick.
        EXPECT_FALSE(game->TouchBegin(nullptr, nullptr));
        // The next stick needs both the slide and the arrival to be finished, since touches are
        // refused until then.
        play(CJinGuBang::kSlideTime + CJinGuBang::kArriveTime + 0.1f);
        ASSERT_TRUE(game->getCanTouch());
        EXPECT_NEAR(CJinGuBang::rightOf(game->getPlatform()), startRight, 0.01f);
        EXPECT_NEAR(game->getBall()->getPositionX(), startBall, 0.01f);
        const float width = game->getNextPlatform()->getContentSize().width;
        EXPECT_GE(width, 45);
        EXPECT_LE(width, 194);
        // The distance from the platform's right edge to the screen's right edge; zero or more
        // means that the platform does not stick out.
        const float shortOfEdge = kWidth - CJinGuBang::rightOf(game->getNextPlatform());
        EXPECT_GE(shortOfEdge, 0);
        EXPECT_LE(shortOfEdge, 299);
        EXPECT_EQ(game->getNextPlatform()->getColor(), color);
    }
}

TEST_F(CJinGuBangTest, AHeldTouchGrowsTheStickFourHundredPointsASecond)
{
    CJinGuBang* game = start();
    press(Vec2(360, 900));
    play(0.5f);
    // The stick starts at height 1 and half a second at 400 points per second adds 200; growth
    // comes frame by frame, hence the tolerance of 2.
    EXPECT_NEAR(game->getStick()->getContentSize().height, 1 + 200, 2);
    release(Vec2(360, 900));
    play(0.1f);
    // A tenth of a second after the release the stick is already turning, so the touch that
    // follows meets a game in mid-fall.
    EXPECT_GT(game->getStick()->getRotation(), 0);
    // A second finger while the first stick falls is not claimed.
    EXPECT_FALSE(game->TouchBegin(nullptr, nullptr));
}

} // namespace
