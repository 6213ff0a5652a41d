/*
 * Checks the physics world as a whole: falling and resting, how frame time becomes fixed steps,
 * which scene is simulated, speed limits and damping, and the debug outlines. Most tests start a
 * scene with a chosen gravity, add balls, run frames through step() and compare speeds or heights
 * with hand-computed ones. A step lasts 1/60 second, so gravity of -600 changes a free body's
 * speed by 10 a step. Balls that must not land start at y 5000 or have no ground below them.
 */
#include <cmath>

#include "engine/physics/PhysicsDebugDraw.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class PhysicsWorldTest : public physicstest::PhysicsTest {};

TEST_F(PhysicsWorldTest, BallFallsOntoAnEdgeBoxAndComesToRestOnIt)
{
    runPhysicsScene(Vec2(0, -900));
    addGround(Vec2(160, 100));  // top side at y 120, 3 thick
    Node* ball = addBall(Vec2(160, 300));
    PhysicsBody* body = ball->getPhysicsBody();

    step(30);
    EXPECT_LT(ball->getPositionY(), 290.0f) << "gravity pulls the ball down";
    // Five seconds in all, which leaves time for the bounces to die out before the speed is
    // checked.
    step(270);
    EXPECT_NEAR(ball->getPositionY(), 120.0f + 3.0f + 20.0f, 1.0f);
    EXPECT_NEAR(ball->getPositionX(), 160.0f, 0.5f);
    EXPECT_LT(body->getVelocity().length(), 1.0f);
    // The ball's parent is the scene, which has no offset here, so node and body coordinates can
    // be compared directly.
    EXPECT_FLOAT_EQ(body->getPosition().y, ball->getPositionY());
}

TEST_F(PhysicsWorldTest, GravityCanBeSwitchedOffPerBody)
{
    runPhysicsScene(Vec2(0, -900));
    Node* floating = addBall(Vec2(100, 300));
    Node* falling = addBall(Vec2(200, 300));
    floating->getPhysicsBody()->setGravityEnable(false);

    step(30);
    EXPECT_FLOAT_EQ(floating->getPositionY(), 300.0f);
    // Thirty steps of free fall cover 0.25 * (0 + 1 + ... + 29) = 108.75 units, so the ball is
    // near 191.
    EXPECT_LT(falling->getPositionY(), 250.0f);

    // Without gravity a set velocity is kept exactly.
    floating->getPhysicsBody()->setVelocity(Vec2(0, 60));
    step(60);
    // One second at 60 units a second from 300.
    EXPECT_NEAR(floating->getPositionY(), 360.0f, 0.01f);
    EXPECT_NEAR(floating->getPhysicsBody()->getVelocity().y, 60.0f, 1e-3f);

    floating->getPhysicsBody()->setGravityEnable(true);
    step(60);
    // Gravity adds to the speed the body already had: 60 - 900 = -840 after one second.
    EXPECT_NEAR(floating->getPhysicsBody()->getVelocity().y, 60.0f - 900.0f, 0.1f);
}

TEST_F(PhysicsWorldTest, StepsAtAFixedRateWithACapPerFrame)
{
    runPhysicsScene(Vec2(0, -600));
    PhysicsBody* body = addBall(Vec2(160, 5000))->getPhysicsBody();
    // Speed changes by this much in one step, so the change over a frame tells how many steps ran.
    const float perStep = -600.0f * PhysicsWorld::FIXED_STEP;

    struct Case {
        const char* what;
        float frame;
        float expectedSteps;
    };
    // The order matters, since the cases share one world and its left-over time. The half step
    // kept from the third case completes in the fourth, and the frame after the stall would run
    // extra steps if the rest of the second had been kept.
    const Case cases[] = {
        {"a 60 Hz frame is one step", 1.0f / 60.0f, 1},
        {"a 30 Hz frame is two", 1.0f / 30.0f, 2},
        {"half a step waits for the next frame", 1.0f / 120.0f, 0},
        {"the half left over completes", 1.0f / 120.0f, 1},
        {"a long stall is capped", 1.0f, PhysicsWorld::DEFAULT_MAX_STEPS_PER_FRAME},
        {"and the rest of it dropped", 1.0f / 60.0f, 1},
    };
    for (const Case& c : cases) {
        float before = body->getVelocity().y;
        // A single frame of the given length; the number of steps inside it is up to the world.
        step(1, c.frame);
        EXPECT_NEAR(body->getVelocity().y - before, perStep * c.expectedSteps, 1e-3f) << c.what;
    }
}

TEST_F(PhysicsWorldTest, SpeedAndManualSteppingControlTime)
{
    runPhysicsScene(Vec2(0, -600));
    PhysicsBody* body = addBall(Vec2(160, 5000))->getPhysicsBody();

    world()->setSpeed(0.0f);
    step(10);
    EXPECT_EQ(body->getVelocity().y, 0.0f);

    world()->setSpeed(2.0f);
    // Two steps of -600 / 60 each.
    step(1);
    EXPECT_NEAR(body->getVelocity().y, -20.0f, 1e-3f) << "double speed runs two steps per frame";

    world()->setSpeed(1.0f);
    world()->setAutoStep(false);
    step(10);
    EXPECT_NEAR(body->getVelocity().y, -20.0f, 1e-3f);
    // Half a second of gravity, -600 * 0.5 = -300, comes on top of the -20 from before. Stepping
    // by hand works while automatic stepping is off.
    world()->step(0.5f);
    EXPECT_NEAR(body->getVelocity().y, -320.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, OnlyTheSceneOnTheStageSteps)
{
    Scene* physics = runPhysicsScene();
    Node* ball = addBall(Vec2(160, 5000));
    // Starts at its resting height on the ground, so its contact begins in the first second and
    // then lasts.
    Node* resting = addBall(Vec2(160, 143));
    // Held by a reference because it is removed from the scene below and its body is looked at
    // afterwards.
    RefPtr<Node> leaving(addBall(Vec2(60, 5000)));
    Node* ground = addGround(Vec2(160, 100));
    // The contact mask is zero by default, so without these lines the listener would hear nothing.
    resting->getPhysicsBody()->setContactTestBitmask(1);
    ground->getPhysicsBody()->setContactTestBitmask(1);
    int begins = 0;
    listen(_scene, &begins);
    step(60);
    EXPECT_EQ(begins, 1);
    float y = ball->getPositionY();

    manager()->pushScene(Scene::create());
    step(10);
    // Compared exactly: the covered world must not advance by even one step.
    EXPECT_EQ(ball->getPositionY(), y) << "a covered scene is off the stage";
    EXPECT_EQ(world()->getAllBodies().size(), 4u) << "its world keeps its bodies";
    // Removed while its scene is off the stage; when the scene returns, the world must not take
    // this body back.
    leaving->removeFromParent();

    manager()->popScene();
    step(2);
    EXPECT_LT(ball->getPositionY(), y);
    EXPECT_EQ(manager()->getRunningScene(), physics);
    // Keeping the bodies in the covered world also keeps the contact, so coming back must not
    // report a second begin.
    EXPECT_EQ(begins, 1) << "the resting ball did not land again";
    EXPECT_EQ(leaving->getPhysicsBody()->getWorld(), nullptr) << "removed while away";
    EXPECT_EQ(world()->getAllBodies().size(), 3u);
}

TEST_F(PhysicsWorldTest, DampingAndLimitsShapeTheSpeed)
{
    runPhysicsScene(Vec2(0, -900));
    struct Case {
        const char* what;
        float linearDamping;
        float velocityLimit;
        float low, high;  // expected fall speed after one second
    };
    // Sixty steps at 15 a step give 900 without damping or limit. With damping 2, an exponential
    // decay would give 450 * (1 - e^-2), about 389; the wide band leaves room for how the decay is
    // applied per step.
    const Case cases[] = {
        {"free fall", 0.0f, 0.0f, 899.0f, 901.0f},
        {"a limit of zero means none", 0.0f, -1.0f, 899.0f, 901.0f},
        {"a limit caps the speed", 0.0f, 50.0f, 49.9f, 50.01f},
        {"damping slows the fall", 2.0f, 0.0f, 300.0f, 600.0f},
    };
    std::vector<PhysicsBody*> bodies;
    float x = 10;
    for (const Case& c : cases) {
        // Centres are 60 apart with radius 10, so the balls fall side by side without touching and
        // one world can serve all cases.
        PhysicsBody* body = addBall(Vec2(x += 60, 5000), 10)->getPhysicsBody();
        body->setLinearDamping(c.linearDamping);
        body->setVelocityLimit(c.velocityLimit);
        bodies.push_back(body);
    }
    step(60);
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Falling is negative y, so the sign is turned to compare with positive bounds. Bodies and
        // cases share the index.
        float speed = -bodies[i]->getVelocity().y;
        EXPECT_GE(speed, cases[i].low) << cases[i].what;
        EXPECT_LE(speed, cases[i].high) << cases[i].what;
    }
}

TEST_F(PhysicsWorldTest, DebugOutlinesAreInSceneSpace)
{
    runPhysicsScene();
    Node* layer = Node::create();
    layer->setPosition(100, 50);
    _scene->addChild(layer);
    addBody(layer, PhysicsBody::createEdgeBox(Size(40, 20), PHYSICSBODY_MATERIAL_DEFAULT, 2.0f), Vec2(10, 10));
    Node* ball = addBody(layer, PhysicsBody::createCircle(5), Vec2(0, 200));
    // Keeps the circle at its starting point through the frame, so its centre can be given
    // exactly.
    ball->getPhysicsBody()->setGravityEnable(false);
    Node* box = addBody(layer, PhysicsBody::createBox(Size(10, 4)), Vec2(0, 100));
    box->getPhysicsBody()->setDynamic(false);
    // Turned after the body joined; the frame below carries the angle over to the body before the
    // outlines are read.
    box->setRotation(90);
    step(1);

    auto outlines = PhysicsDebugDraw::outlines(*world());
    // An edge box gives one outline per side, so 4 segments, 1 circle and 1 polygon.
    ASSERT_EQ(outlines.size(), 6u);
    int segments = 0, circles = 0, polygons = 0;
    for (const auto& outline : outlines) {
        if (outline.kind == PhysicsDebugDraw::Outline::Kind::SEGMENT) {
            ++segments;
            EXPECT_FLOAT_EQ(outline.radius, 2.0f);
            // The box centre is (100 + 10, 50 + 10) = (110, 60), so its corners lie 20 to either
            // side and 10 above and below.
            for (const Vec2& p : outline.points) {
                EXPECT_TRUE(p.x == 90.0f || p.x == 130.0f) << p.x;
                EXPECT_TRUE(p.y == 50.0f || p.y == 70.0f) << p.y;
            }
        } else if (outline.kind == PhysicsDebugDraw::Outline::Kind::CIRCLE) {
            ++circles;
            // For a circle the first point is the centre.
            EXPECT_TRUE(outline.points[0].fuzzyEquals(Vec2(100, 250), 1e-3f));
            EXPECT_FLOAT_EQ(outline.radius, 5.0f);
        } else {
            ++polygons;
            ASSERT_EQ(outline.points.size(), 4u);
            // Turned a quarter clockwise: 4 wide and 10 high about (100, 150).
            for (const Vec2& p : outline.points) {
                EXPECT_NEAR(std::fabs(p.x - 100.0f), 2.0f, 1e-3f);
                EXPECT_NEAR(std::fabs(p.y - 150.0f), 5.0f, 1e-3f);
            }
        }
    }
    EXPECT_EQ(segments, 4);
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(polygons, 1);
}

} // namespace
