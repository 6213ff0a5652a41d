// Road crossing: the ground and its roads, the hop on release, the scroll that stops on a lane,
// the car speeds and the end of a run at a car.
#include <gtest/gtest.h>

#include <cmath>

#include "LittleGames/physics/CrossingCar.h"
#include "LittleGames/physics/CrossingRoad.h"
#include "LittleGames/physics/CrossingRoadLine.h"
#include "LittleGames/physics/CrossingScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/Classes/LittleGames/physics/OneTapFixture.h"

using namespace engine;

namespace {

// Plays the crossing through real touch input and calls the scene's handlers directly where only
// their result matters. A release makes a hop, which adds a point and queues 85 points of scroll;
// the frames that follow work the queue off and top up the roads. Lanes take their speed from a
// global base when they are built, so the tests also check that hops raise it and that a new game
// resets it. Contacts made by hand end the run, and the results follow a second later.
class CrossingTest : public onetaptest::OneTapFixture {
protected:
    void SetUp() override
    {
        OneTapFixture::SetUp();
        game = start<CrossingScene>(&CrossingScene::createPhysicsScene);
        ASSERT_NE(game, nullptr);
    }
    void press() { input()->handleTouchBegan(1, Vec2(kW / 2, kH / 2)); }
    // Uses the same touch id as the press, so that the two form one gesture.
    void release() { input()->handleTouchEnded(1, Vec2(kW / 2, kH / 2)); }
    static int dashesOf(CrossingRoad* road)
    {
        int dashes = 0;
        for (Node* child : road->getChildren())
            dashes += dynamic_cast<Scale9Sprite*>(child) != nullptr ? 1 : 0;
        return dashes;
    }
    // The first car of the ground.
    CrossingCar* aCar() const
    {
        // Grass bands have no lanes and are skipped; null means that no road with lanes exists.
        for (CrossingRoad* road : game->getRoads())
            if (!road->getLines().empty())
                return road->getLines().front()->getCar();
        return nullptr;
    }

    CrossingScene* game = nullptr;
};

TEST_F(CrossingTest, TheGroundStartsWithThreeGrassBandsAndRoadsOfOneToSixLanesUpToTheLimit)
{
    EXPECT_EQ(game->getRoadLimit(), 9);
    ASSERT_EQ(game->getRoads().size(), 9u);
    // The running sum of the heights so far, which is where the next road must begin.
    float top = 0;
    for (size_t i = 0; i < game->getRoads().size(); ++i) {
        CrossingRoad* road = game->getRoads().at(i);
        EXPECT_FLOAT_EQ(road->getPositionY(), top) << "roads follow one another without a gap";
        const int lanes = road->getLinesCount();
        if (i < 3) {
            EXPECT_EQ(lanes, 0);
            EXPECT_FLOAT_EQ(road->getContentSize().height, 170);
        } else {
            EXPECT_GE(lanes, 1);
            EXPECT_LE(lanes, 6);
            // A road is one lane height taller than its lanes: three lanes take 85 * 4 = 340
            // points.
            EXPECT_FLOAT_EQ(road->getContentSize().height, 85.0f * (lanes + 1));
            EXPECT_EQ(road->getLines().size(), static_cast<size_t>(lanes));
        }
        top += road->getContentSize().height;
    }
    // That is 5.5 lane heights of 85, inside the third grass band, which spans 340 to 510.
    EXPECT_FLOAT_EQ(game->getBall()->getPositionY(), 467.5f);

    // Three dashes mark each boundary between lanes: one lane has none, two lanes have 3, and six
    // lanes have 5 * 3 = 15.
    const std::pair<int, int> markings[] = {{1, 0}, {2, 3}, {6, 15}};
    for (const auto& m : markings) {
        CrossingRoad* road = CrossingRoad::create(m.first);
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(dashesOf(road), m.second) << m.first << " lanes";
    }
}

TEST_F(CrossingTest, AHopComesOnReleaseAndTheGroundStopsOnALaneBoundary)
{
    game->getWord()->setSpeed(0); // no car may meet the ball here
    press();
    step(10);
    EXPECT_EQ(game->getScore(), 0) << "pressing only squashes the ball";
    EXPECT_FLOAT_EQ(game->getBall()->getScaleY(), CrossingScene::SQUASH_Y);
    release();
    EXPECT_EQ(game->getScore(), 1);
    ASSERT_NE(game->getScoreLabel(), nullptr);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    // Two more hops before the ground has moved: they add up.
    tap();
    // No frame has run since the first release, so the three hops queue 3 * 85 = 255 points.
    tap();
    EXPECT_EQ(game->getScore(), 3);
    EXPECT_GT(game->getPendingScroll(), 85);
    step(30);
    EXPECT_FLOAT_EQ(game->getPendingScroll(), 0);
    // The lowest road has moved 255 points down (it may have left the screen since).
    const float y = game->getRoads().at(0)->getPositionY();
    // Every road height is a multiple of 85, so the lowest road must lie on such a multiple even
    // if an earlier one has been dropped.
    EXPECT_NEAR(std::fmod(std::fabs(y), 85.0f), 0, 0.01f) << y;
    EXPECT_EQ(game->getRoads().size(), 9u) << "the list is topped up again";
    EXPECT_FLOAT_EQ(game->getBall()->getScaleY(), 1.0f);
}

TEST_F(CrossingTest, ACancelledTouchLeavesTheBallSquashedWithoutAHop)
{
    press();
    // A cancelled touch is not a release: it neither hops nor restores the ball's shape, which the
    // next full tap does.
    input()->handleTouchCancelled(1, Vec2(kW / 2, kH / 2));
    step(10);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_FLOAT_EQ(game->getBall()->getScaleY(), CrossingScene::SQUASH_Y);
    tap();
    step(10);
    EXPECT_EQ(game->getScore(), 1);
    EXPECT_FLOAT_EQ(game->getBall()->getScaleY(), 1.0f);
}

TEST_F(CrossingTest, CarsDriveAtTheirFactorOfABaseThatRisesWithHopsAndStartsAgainEachGame)
{
    EXPECT_FLOAT_EQ(corssyCurrentSpeed, 150);
    // At the base of 150 the factors are 1.2, 1.5, 2 and 1.
    const std::pair<CrossingCarType, float> speeds[] = {
        {CrossingCarType_0, 180}, {CrossingCarType_2, 225}, {CrossingCarType_3, 300}, {CrossingCarType_4, 150}};
    for (const auto& s : speeds) {
        CrossingRoadLine* lane = CrossingRoadLine::create(s.first);
        ASSERT_NE(lane, nullptr);
        EXPECT_FLOAT_EQ(lane->getMoveSpeed(), s.second);
        EXPECT_EQ(lane->getCar()->isFlippedX(), !lane->getIsToRight()) << "a car faces the way it drives";
    }
    // The first three roads are grass, so index 3 is the first one with lanes.
    CrossingRoadLine* built = game->getRoads().at(3)->getLines().at(0);
    const float before = built->getMoveSpeed();
    for (int i = 0; i < 10; ++i)
        game->onJumped();
    // Each hop adds 5 to the base, so ten make 200, and a new lane of factor 2 runs at 400.
    EXPECT_FLOAT_EQ(corssyCurrentSpeed, 200);
    EXPECT_FLOAT_EQ(built->getMoveSpeed(), before) << "lanes keep the speed they were built with";
    EXPECT_FLOAT_EQ(CrossingRoadLine::create(CrossingCarType_3)->getMoveSpeed(), 400);

    // The base is a global that outlives the scene, so a second game shows whether starting one
    // sets it back.
    manager()->popScene();
    step();
    ASSERT_NE(start<CrossingScene>(&CrossingScene::createPhysicsScene), nullptr);
    EXPECT_FLOAT_EQ(corssyCurrentSpeed, 150);
}

TEST_F(CrossingTest, ACarWrapsToTheOtherEdgeWhenItLeavesTheLane)
{
    for (bool toRight : {true, false}) {
        CrossingRoadLine* lane = CrossingRoadLine::create(CrossingCarType_4);
        ASSERT_NE(lane, nullptr);
        lane->setIsToRight(toRight);
        CrossingCar* car = lane->getCar();
        const float half = car->getContentSize().width / 2;
        // The car is put one point before the place where it has fully left the lane. A tenth of a
        // second at 150 moves it 15 points, past that place.
        car->setPositionX(toRight ? kW + half - 1 : -half + 1);
        lane->updateOne(0.1f);
        // It lands exactly half a car outside the other edge; the 14 points of overshoot are not
        // carried over.
        EXPECT_FLOAT_EQ(car->getPositionX(), toRight ? -half : kW + half) << (toRight ? "rightward" : "leftward");
    }
}

TEST_F(CrossingTest, ACarEndsTheRunBlinksAndTheResultsFollowASecondLater)
{
    // One hop first, so that the score handed over at the end can be told from an empty one.
    tap();
    CrossingCar* car = aCar();
    ASSERT_NE(car, nullptr);
    PhysicsBody* ball = game->getBall()->getPhysicsBody();
    // A contact without the ball must be refused and must not end the run.
    PhysicsContact twoCars = contact(car->getPhysicsBody(), car->getPhysicsBody());
    EXPECT_FALSE(game->onContactBegin(twoCars));
    PhysicsContact hit = contact(car->getPhysicsBody(), ball);
    EXPECT_TRUE(game->onContactBegin(hit));
    EXPECT_TRUE(game->isOver());
    EXPECT_GT(car->getNumberOfRunningActions(), 0u) << "the car blinks";
    // The bodies come in the other order here, since a contact may name the ball first or second.
    PhysicsContact again = contact(ball, car->getPhysicsBody());
    EXPECT_TRUE(game->onContactBegin(again));

    EXPECT_FALSE(game->onTouchBegan(nullptr, nullptr)) << "no squash once it is over";
    game->onJumped();
    EXPECT_EQ(game->getScore(), 1) << "and no hop";
    const float x = car->getPositionX();
    // The delay is one second: after 58 frames no score has been handed over, and after 62 it has,
    // once.
    step(58);
    EXPECT_FLOAT_EQ(car->getPositionX(), x) << "the cars stop";
    EXPECT_TRUE(scores.empty());
    step(4);
    EXPECT_EQ(scores, std::vector<int>{1});
}

// Separate from the other crossing tests because their setup already starts a scene, while here
// the pictures must be spoiled before that.
class CrossingPicturesTest : public onetaptest::OneTapFixture {};

TEST_F(CrossingPicturesTest, ACarPictureThatDoesNotLoadIsReportedOnceNotEveryFrame)
{
    // No lane can be made: the ground asks for a road every frame.
    for (int type = 0; type < CrossingCarType_Count; ++type)
        writeResource(CrossingCar::imageOf(static_cast<CrossingCarType>(type)), "not a picture");
    // Capturing starts before the scene does, since the first roads are asked for while it is
    // being built.
    testing::internal::CaptureStderr();
    CrossingScene* game = start<CrossingScene>(&CrossingScene::createPhysicsScene);
    step(120);
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_NE(game, nullptr);
    // Grass needs no car picture, so the three bands are still made.
    EXPECT_EQ(game->getRoads().size(), 3u) << "the grass bands only";
    for (int type = 0; type < CrossingCarType_Count; ++type) {
        const std::string line = "car picture " + CrossingCar::imageOf(static_cast<CrossingCarType>(type)) + " does not load";
        int times = 0;
        // Searching again from one character after each match counts every report of this picture.
        for (size_t at = logged.find(line); at != std::string::npos; at = logged.find(line, at + 1))
            ++times;
        // Zero is allowed as well, since the random choice may not have tried every type.
        EXPECT_LE(times, 1) << line;
    }
}

} // namespace
