/*
 * Exercises obstacles and the pool that lends them out, using real scenes, actions and physics
 * bodies. An obstacle goes from the pool into a scene, is marked as passed, is retired by being
 * made inactive, and is reset when the pool hands it out again; the tests follow that circle and
 * interrupt it midway. Obstacles also rely on state outside themselves: the window size, the
 * static reverse flag and the shape cache. SetUp therefore fixes all three before each test.
 */
#include <set>

#include "LittleGames/ObstacleManaer.h"
#include "LittleGames/PhysicsShapeCache.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShapeCircle.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

using namespace engine;

namespace {

// The window size set in SetUp; the walls' expected x of -360 is half of this width.
constexpr float kWidth = 720;
constexpr float kHeight = 1280;

class ObstacleTest : public minitest::MiniGameFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it installs the search paths through which the shape file
        // below is found.
        MiniGameFixture::SetUp();
        manager()->setWinSize(Size(kWidth, kHeight));
        // The arms take their bodies from this file; without it they are created with none.
        PhysicsShapeCache::getInstance()->addShapesWithFile("img/physical/rotateShape.plist");
        // A static member outlives the pool and the fixture, so it needs the same starting value
        // in every test.
        Obstacle::isReverse = false;
    }
    void TearDown() override
    {
        // The base fixture does not clear this cache, so the shapes would otherwise last into the
        // next test.
        PhysicsShapeCache::getInstance()->removeAllShapes();
        MiniGameFixture::TearDown();
    }
    ObstacleManaer* pool() { return CSingleton<ObstacleManaer>::getInstance(); }
    // Whether a ball's body would hear of touching this part.
    static bool reportsBall(Node* part)
    {
        RefPtr<PhysicsShapeCircle> ball(PhysicsShapeCircle::create(10));
        ball->setCategoryBitmask(1);
        // Mask 3 covers categories 1 and 2, and 2 is the category of the shipped arm's shapes.
        ball->setContactTestBitmask(3);
        PhysicsBody* body = part->getPhysicsBody();
        if (body == nullptr)
            return false;
        // Contact is asked for in both directions and for every shape: a single refusal on either
        // side means the part no longer reports the ball.
        for (PhysicsShape* shape : body->getShapes())
            if (!shape->reportsContactWith(*ball) || !ball->reportsContactWith(*shape))
                return false;
        return true;
    }
};

TEST_F(ObstacleTest, EachKindHasTwoArmedPartsAndItsHeight)
{
    // The left part's x is half its length plus half the gap: 300 / 2 + 6 / 2 = 153 for the bars,
    // and 200 / 2 + 3 = 103 for the arms. The right part must sit at the same distance on the
    // other side.
    const struct {
        Obstacle_Type type;
        float height;
        float leftX;
    } cases[] = {
        {OBSTACLE_WALLS, 20, -0.5f * kWidth},  // 40-point wall image, stretched to half the window
        {OBSTACLE_BARS, 150, -153},           // 300-point bars, 6 apart
        {OBSTACLE_ARMS, 200, -103},           // 200-point arms
    };
    for (const auto& c : cases) {
        Obstacle* obstacle = Obstacle::create(c.type);
        ASSERT_NE(obstacle, nullptr);
        EXPECT_TRUE(obstacle->getActive());
        EXPECT_FLOAT_EQ(obstacle->getObsHeight(), c.height) << c.type;
        ASSERT_EQ(obstacle->getParts().size(), 2u);
        EXPECT_FLOAT_EQ(obstacle->getParts()[0]->getPosition().x, c.leftX) << c.type;
        EXPECT_FLOAT_EQ(obstacle->getParts()[1]->getPosition().x, -c.leftX) << c.type;
        for (Node* part : obstacle->getParts()) {
            PhysicsBody* body = part->getPhysicsBody();
            ASSERT_NE(body, nullptr) << c.type;
            EXPECT_EQ(body->getTag(), Obstacle::PART_TAG);
            EXPECT_EQ(body->getCategoryBitmask(), Obstacle::PART_CATEGORY);
            EXPECT_FALSE(body->isGravityEnabled());
            EXPECT_TRUE(reportsBall(part)) << c.type;
        }
    }
    EXPECT_FLOAT_EQ(Obstacle::create(OBSTACLE_WALLS)->getParts()[0]->getScaleX(), 2.0f);
    // The right arm is the left one turned half way round.
    EXPECT_FLOAT_EQ(Obstacle::create(OBSTACLE_ARMS)->getParts()[1]->getRotation(), 180.0f);

    // Without the arm's outline the arms have no bodies at all.
    PhysicsShapeCache::getInstance()->removeAllShapes();
    for (Node* part : Obstacle::create(OBSTACLE_ARMS)->getParts())
        EXPECT_EQ(part->getPhysicsBody(), nullptr);
}

TEST_F(ObstacleTest, PassedBarsAndArmsFadeAndStopReportingWallsKeepReporting)
{
    Scene* scene = runScene();
    Obstacle* walls = Obstacle::create(OBSTACLE_WALLS);
    Obstacle* bars = Obstacle::create(OBSTACLE_BARS);
    Obstacle* arms = Obstacle::create(OBSTACLE_ARMS);
    for (Obstacle* obstacle : {walls, bars, arms}) {
        scene->addChild(obstacle);
        obstacle->setHadPassed(true);
    }
    // The next test treats 30 steps as a third of the fade, so a fade takes about 90 steps and 100
    // are enough to finish it.
    step(100);
    // Walls are exempt from both effects: they stay opaque and go on reporting the ball after
    // being passed.
    EXPECT_TRUE(reportsBall(walls->getParts()[0]));
    EXPECT_EQ(walls->getParts()[0]->getOpacity(), 255);
    for (Obstacle* obstacle : {bars, arms}) {
        EXPECT_FALSE(reportsBall(obstacle->getParts()[1]));
        EXPECT_EQ(obstacle->getParts()[1]->getOpacity(), 0);
    }

    // Handed out again: armed, and shown at the previous alpha.
    bars->resetInitState();
    EXPECT_FALSE(bars->getHadPassed());
    EXPECT_TRUE(reportsBall(bars->getParts()[0]));
    EXPECT_EQ(bars->getParts()[0]->getOpacity(), Obstacle::DEFAULT_ALPHA);
}

TEST_F(ObstacleTest, AnObstacleHandedOutMidFadeStaysShownAndKeepsTurning)
{
    Scene* scene = runScene();
    for (Obstacle_Type type : {OBSTACLE_BARS, OBSTACLE_ARMS}) {
        Obstacle* obstacle = pool()->getOrCreateObstacle(type);
        scene->addChild(obstacle);
        obstacle->setHadPassed(true);
        step(30);  // a third of the way through the fade
        obstacle->setActive(false);
        // It is the pool's only obstacle of this type, so it comes straight back with its fade
        // unfinished, and the reset has to cancel what is left of it.
        ASSERT_EQ(pool()->getOrCreateObstacle(type), obstacle) << type;
        const float turned = obstacle->getParts()[0]->getRotation();
        // About 60 steps of the old fade would remain. If it were still running, the parts would
        // end at opacity 0 and report nothing.
        step(100);
        for (Node* part : obstacle->getParts()) {
            EXPECT_EQ(part->getOpacity(), Obstacle::DEFAULT_ALPHA) << type;
            EXPECT_TRUE(reportsBall(part)) << type;
        }
        // The turning must survive the reset: stopping all actions without starting the turn again
        // would fail here.
        EXPECT_NE(obstacle->getParts()[0]->getRotation(), turned) << type;
    }
}

TEST_F(ObstacleTest, SuccessiveBarsTurnTheOtherWay)
{
    Scene* scene = runScene();
    // The direction alternates from one created pair of bars to the next. The checks only compare
    // the two pairs with each other, so it does not matter which way the first one turns.
    Obstacle* first = Obstacle::create(OBSTACLE_BARS);
    Obstacle* second = Obstacle::create(OBSTACLE_BARS);
    scene->addChild(first);
    scene->addChild(second);
    step(30);
    const float a = first->getParts()[0]->getRotation();
    const float b = second->getParts()[0]->getRotation();
    // Guards the comparison below, which would also hold if neither pair had moved.
    EXPECT_NE(a, 0.0f);
    EXPECT_FLOAT_EQ(a, -b);
    EXPECT_FLOAT_EQ(first->getParts()[1]->getRotation(), -a);  // the right bar mirrors the left
}

TEST_F(ObstacleTest, PoolHandsOutInactiveObstaclesAndMakesNewOnesWhenAllAreInPlay)
{
    std::set<Obstacle*> made;
    // None of these is retired in between, so each call has to make a new obstacle.
    for (int i = 0; i < 3; ++i)
        made.insert(pool()->getOrCreateObstacle(OBSTACLE_BARS));
    EXPECT_EQ(made.size(), 3u);
    Obstacle* fourth = pool()->getOrCreateObstacle(OBSTACLE_BARS);
    EXPECT_EQ(made.count(fourth), 0u);
    EXPECT_EQ(pool()->getObstacleMap().at(OBSTACLE_BARS).size(), 4u);

    // Marked as passed before it is retired, so that the cleared flag further down proves the
    // reset took place.
    fourth->setHadPassed(true);
    fourth->setActive(false);
    EXPECT_FALSE(fourth->isVisible());
    Obstacle* again = pool()->getOrCreateObstacle(OBSTACLE_BARS);
    EXPECT_EQ(again, fourth);
    EXPECT_TRUE(again->getActive());
    EXPECT_TRUE(again->isVisible());
    EXPECT_FALSE(again->getHadPassed());

    pool()->setCreateObsColor(Color4B(1, 2, 3, 4));
    pool()->releaseObstaclePool();
    // The release empties the list but keeps the type's entry; at() would throw if the entry were
    // gone.
    EXPECT_TRUE(pool()->getObstacleMap().at(OBSTACLE_BARS).empty());
    EXPECT_EQ(pool()->getCreateObsColor().a, ObstacleManaer::COLOR_ALPHA);  // drawn again
    Obstacle* fresh = pool()->getOrCreateObstacle(OBSTACLE_WALLS);
    EXPECT_EQ(pool()->getObstacleMap().at(OBSTACLE_WALLS), std::vector<Obstacle*>{fresh});
}

TEST_F(ObstacleTest, RecyclingRetiresObstaclesWhoseTopIsBelowTheWindow)
{
    Scene* scene = runScene();
    Node* layer = Node::create();
    // The layer is shifted so that a position within the layer differs from one in the window;
    // recycling has to judge by the latter.
    layer->setPosition(0, -100);
    scene->addChild(layer);
    Obstacle* atEdge = pool()->getOrCreateObstacle(OBSTACLE_WALLS);   // top exactly at y = 0
    Obstacle* below = pool()->getOrCreateObstacle(OBSTACLE_WALLS);    // top at y = -0.5
    Obstacle* above = pool()->getOrCreateObstacle(OBSTACLE_WALLS);
    // A wall's height counts as 20, so the tops are at 80 + 20 - 100 = 0 and 79.5 + 20 - 100 =
    // -0.5. Only a top strictly below 0 retires the obstacle.
    atEdge->setPosition(kWidth / 2, 100 - 20);
    below->setPosition(kWidth / 2, 100 - 20.5f);
    above->setPosition(kWidth / 2, 500);
    for (Obstacle* obstacle : {atEdge, below, above})
        layer->addChild(obstacle);

    pool()->reCycleObstacle();
    EXPECT_TRUE(atEdge->getActive());
    EXPECT_FALSE(below->getActive());
    EXPECT_TRUE(above->getActive());
    // Three different tags show that each wall in the pool has its own, whether it is active or
    // retired.
    std::set<int> tags;
    for (Obstacle* obstacle : pool()->getObstacleMap().at(OBSTACLE_WALLS))
        tags.insert(obstacle->getTag());
    EXPECT_EQ(tags, (std::set<int>{0, 1, 2}));
}

} // namespace
