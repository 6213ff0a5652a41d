// The frame that ring jump and flap through pipes share: bodies and their masks, the contact
// dispatch on the sum of two tags, the tap, the score label and the end of a run.
#include <gtest/gtest.h>

#include <string>

#include "LittleGames/physics/CircleJumpNode.h"
#include "LittleGames/physics/CircleJumpScene.h"
#include "LittleGames/physics/FlapObstacleNode.h"
#include "LittleGames/physics/FlapScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/physics/OneTapFixture.h"

using namespace engine;

namespace {

// Flap serves as the sample game for the shared layer, and only the score label test opens ring
// jump. No scene is started in SetUp, because some tests look at the state before the first tap
// and others open several scenes in turn.
class OneTapFrameTest : public onetaptest::OneTapFixture {
protected:
    FlapScene* startFlap() { return start<FlapScene>(&FlapScene::createPhysicsScene); }
    // Steps until the game has spawned its first obstacle.
    template <class Game>
    void untilFirstObstacle(Game* game)
    {
        // The game must have been tapped first, since nothing spawns before that. The limit of 600
        // frames, ten seconds, ends the loop if no obstacle comes, so a caller that needs one
        // should check the list.
        for (int i = 0; i < 600 && game->getObstacles().empty(); ++i) {
            game->getBall()->getPhysicsBody()->setVelocity(Vec2::ZERO); // keep it in the air
            game->getBall()->setPositionY(kH / 2);
            step();
        }
    }
    static PhysicsBody* groundLineOf(Node* layer)
    {
        // The ground line hangs directly under the layer and is known only by its tag. Null means
        // that no child carries it.
        for (Node* child : layer->getChildren())
            if (child->getPhysicsBody() != nullptr && child->getPhysicsBody()->getTag() == OneTapPhysics::TAG_GROUND_LINE)
                return child->getPhysicsBody();
        return nullptr;
    }
    static PhysicsBody* sensorOf(FlapObstacleNode* pair)
    {
        for (Node* child : pair->getChildren())
            if (child->getPhysicsBody() != nullptr && child->getPhysicsBody()->getTag() == OneTapPhysics::TAG_SENSOR)
                return child->getPhysicsBody();
        return nullptr;
    }
    // Bar bodies sit one level deeper than the sensor: the first child of a bar carries the body,
    // so a change in the order of a bar's children breaks this lookup and the next.
    static PhysicsBody* barOf(FlapObstacleNode* pair) { return pair->getTopBar()->getChildren().at(0)->getPhysicsBody(); }
    static PhysicsBody* lowerBarOf(FlapObstacleNode* pair)
    {
        return pair->getBottomBar()->getChildren().at(0)->getPhysicsBody();
    }
};

TEST_F(OneTapFrameTest, MasksLetTheBallLandOnTheGroundBlockAndOnlyReportEverythingElse)
{
    FlapScene* game = startFlap();
    ASSERT_NE(game, nullptr);
    tap();
    untilFirstObstacle(game);
    ASSERT_FALSE(game->getObstacles().empty());
    auto* pair = static_cast<FlapObstacleNode*>(game->getObstacles().front());
    PhysicsBody* ball = game->getBall()->getPhysicsBody();
    PhysicsBody* block = game->getGroudBody();
    PhysicsBody* line = groundLineOf(game);
    PhysicsBody* bar = barOf(pair);
    PhysicsBody* sensor = sensorOf(pair);
    ASSERT_TRUE(ball && block && line && bar && sensor);

    struct Case {
        const char* pair;
        PhysicsBody* a;
        PhysicsBody* b;
        int sum;
        bool collide, report;
    };
    // The sums give the tags away: two obstacle parts make 8, so each is 4, which leaves 2 for the
    // ball, 1 for the ground block, 8 for the ground line and 16 for the sensor. With these values
    // no two pairings share a sum, which is what lets the dispatch work on the sum alone.
    const Case cases[] = {
        {"ball, ground block", ball, block, 3, true, true},
        {"ball, ground line", ball, line, 10, false, true},
        {"ball, obstacle part", ball, bar, 6, false, true},
        {"ball, pass sensor", ball, sensor, 18, false, true},
        {"obstacle part, obstacle part", bar, lowerBarOf(pair), 8, true, true},
        {"obstacle part, pass sensor", bar, sensor, 20, true, true},
        {"obstacle part, ground block", bar, block, 5, false, false},
        {"pass sensor, ground line", sensor, line, 24, false, false},
    };
    for (const Case& c : cases) {
        const PhysicsShape& a = *c.a->getFirstShape();
        const PhysicsShape& b = *c.b->getFirstShape();
        EXPECT_EQ(c.a->getTag() + c.b->getTag(), c.sum) << c.pair;
        // Both shapes have to agree, so each is asked about the other. For a row that expects
        // false, a refusal from one side is enough.
        EXPECT_EQ(a.collidesWith(b) && b.collidesWith(a), c.collide) << c.pair;
        EXPECT_EQ(a.reportsContactWith(b) && b.reportsContactWith(a), c.report) << c.pair;
    }
    EXPECT_TRUE(ball->isDynamic());
    EXPECT_FALSE(bar->isGravityEnabled());
    EXPECT_FLOAT_EQ(ball->getFirstShape()->getDensity(), 0.1f) << "the default material";
}

TEST_F(OneTapFrameTest, ContactsAreDispatchedOnTheSumOfTheTwoTags)
{
    struct Case {
        const char* pair;
        int score;   // after the contact, twice
        bool over;
        bool accepted;
    };
    const Case cases[] = {
        {"ball and obstacle part", 0, true, true},
        {"ball and ground block", 0, true, true},
        {"ball and ground line", 0, true, true},
        {"ball and pass sensor", 1, false, true},
        {"two obstacle parts", 0, false, false},
        {"obstacle part and pass sensor", 0, false, true},
    };
    // The loop variable has to stay a reference, because its address gives the row number further
    // down. Each case opens a new scene, since a contact that ends the run would spoil the next
    // case.
    for (const Case& c : cases) {
        FlapScene* game = startFlap();
        ASSERT_NE(game, nullptr);
        tap();
        untilFirstObstacle(game);
        auto* pair = static_cast<FlapObstacleNode*>(game->getObstacles().front());
        PhysicsBody* ball = game->getBall()->getPhysicsBody();
        // The rows follow the order of the cases above, and nothing checks that the two tables
        // match. The ground block and the pass sensor are given before the ball, so the dispatch
        // is also tried with the bodies swapped.
        PhysicsBody* bodies[][2] = {
            {ball, barOf(pair)}, {game->getGroudBody(), ball}, {ball, groundLineOf(game)},
            {sensorOf(pair), ball}, {barOf(pair), lowerBarOf(pair)},
            {barOf(pair), sensorOf(pair)},
        };
        PhysicsBody** p = bodies[&c - cases];
        PhysicsContact first = contact(p[0], p[1]);
        EXPECT_EQ(game->onContactBegin(first), c.accepted) << c.pair;
        // The repeat uses the same two bodies. It shows that a sensor scores 1 and not 2, and that
        // a second fatal contact changes nothing.
        PhysicsContact again = contact(p[0], p[1]);
        game->onContactBegin(again);
        EXPECT_EQ(game->getScore(), c.score) << c.pair << ": a sensor scores once";
        EXPECT_EQ(game->isOver(), c.over) << c.pair;
        // Popping brings the home scene back on top, so the next case again starts over it.
        manager()->popScene();
        step();
    }
}

TEST_F(OneTapFrameTest, ATapStartsTheRunAndSetsTheUpwardSpeedRatherThanAddingToIt)
{
    FlapScene* game = startFlap();
    ASSERT_NE(game, nullptr);
    PhysicsBody* ball = game->getBall()->getPhysicsBody();
    EXPECT_FALSE(ball->isGravityEnabled());
    EXPECT_TRUE(game->getGuide()->isVisible());
    EXPECT_GT(game->getBall()->getNumberOfRunningActions(), 0u) << "the ball bobs while it waits";
    step(60);
    EXPECT_TRUE(game->getObstacles().empty()) << "nothing scrolls before the first tap";

    tap();
    EXPECT_TRUE(game->isStarted());
    EXPECT_TRUE(ball->isGravityEnabled());
    EXPECT_FALSE(game->getGuide()->isVisible());
    EXPECT_EQ(game->getBall()->getNumberOfRunningActions(), 0u);
    // A few frames of rising leave some upward speed in the ball. If the next tap added to it, the
    // result would exceed JUMP_SPEED by what was left.
    step(3);
    ASSERT_GT(ball->getVelocity().y, 0) << "still rising";
    tap();
    // The tap also steps the frame that reads it, so gravity may already have taken one frame's
    // share: 2000 / 60 is about 33.3, plus 1 for rounding.
    EXPECT_NEAR(ball->getVelocity().y, OneTapPhysicsLayer::JUMP_SPEED, 2000 / 60.0f + 1);
}

TEST_F(OneTapFrameTest, TheRunEndsOnceAndHandsItsScoreToTheResultsASecondLater)
{
    FlapScene* game = startFlap();
    ASSERT_NE(game, nullptr);
    tap();
    untilFirstObstacle(game);
    auto* pair = static_cast<FlapObstacleNode*>(game->getObstacles().front());
    PhysicsBody* ball = game->getBall()->getPhysicsBody();
    // Scoring once first makes the score handed over 1, which can be told from an untouched 0.
    PhysicsContact scored = contact(ball, sensorOf(pair));
    game->onContactBegin(scored);
    // A bar and the ground in the same step.
    PhysicsContact bar = contact(ball, barOf(pair));
    PhysicsContact ground = contact(ball, game->getGroudBody());
    game->onContactBegin(bar);
    game->onContactBegin(ground);
    EXPECT_TRUE(game->isOver());
    EXPECT_EQ(ball->getVelocity(), Vec2::ZERO);
    EXPECT_FALSE(game->onTouchBegan(nullptr, nullptr)) << "a tap after the end is not claimed";
    const float x = pair->getPositionX();
    // 58 frames are 0.97 s and the four after them make 1.03 s, so the two checks close in on the
    // one second from both sides.
    step(58);
    EXPECT_TRUE(scores.empty()) << "the results wait a second";
    EXPECT_FLOAT_EQ(pair->getPositionX(), x) << "obstacles stop where they are";
    step(4);
    ASSERT_EQ(scores, std::vector<int>{1});
    EXPECT_EQ(manager()->getRunningScene(), results);
    // With the results popped the game runs again, so a hand-off left scheduled by the second
    // contact would fire within these 90 frames.
    manager()->popScene();
    step(90);
    EXPECT_EQ(scores.size(), 1u);
}

TEST_F(OneTapFrameTest, TheBackKeyLeavesWithoutResultsBeforeTheRunAndWhileTheEndIsPending)
{
    for (bool ended : {false, true}) {
        FlapScene* game = startFlap();
        ASSERT_NE(game, nullptr);
        if (ended) {
            tap();
            game->gameOver();
            // 20 frames into the wait of about 60, the hand-off is still pending when the back key
            // comes.
            step(20);
        }
        pressBack();
        EXPECT_TRUE(onHome()) << (ended ? "after the end" : "before the first tap");
        // This is longer than the 40 or so frames that were left, so a hand-off that outlived the
        // scene would be recorded by now.
        step(90);
        EXPECT_TRUE(scores.empty());
        EXPECT_TRUE(onHome());
    }
}

TEST_F(OneTapFrameTest, NegativeScoresShowTheSlashGlyphBeforeTheirMagnitude)
{
    const std::pair<int, const char*> cases[] = {{0, "0"}, {7, "7"}, {120, "120"}, {-5, "/5"}, {-12, "/12"}};
    for (const auto& c : cases)
        EXPECT_EQ(OneTapPhysics::scoreText(c.first), c.second);

    auto* game = start<CircleJumpScene>(&CircleJumpScene::createPhysicsScene);
    ASSERT_NE(game, nullptr);
    // In ring jump a missed ring costs 5, so the score goes from 0 to -5 and the label reads
    // \"/5\".
    game->passCircle(nullptr, false);
    ASSERT_NE(game->getScoreLabel(), nullptr);
    EXPECT_EQ(game->getScoreLabel()->getString(), "/5");
}

} // namespace
