/*
 * Checks that a node and its physics body agree on position and angle, whichever side moves. For
 * static and kinematic bodies the node leads and the body follows it through its ancestors'
 * transforms; for a dynamic body the result of the step is written back to the node in its
 * parent's space. Tests build a small node tree in a running physics scene, change a node, run
 * frames with step(), then compare the body's scene-space values with those worked out from the
 * nodes. A frame has to run between a change and its check, because the two sides are brought
 * together during the frame.
 */
#include <cmath>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class PhysicsNodeSyncTest : public physicstest::PhysicsTest {
protected:
    // Works out the expected body position from the node tree alone, through the ancestors'
    // transforms, so a comparison with it does not lean on the physics side.
    static Vec2 anchorInScene(const Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()); }
};

TEST_F(PhysicsNodeSyncTest, BodyOnAChildOfAMovingNodeFollowsIt)
{
    runPhysicsScene(Vec2(0, -900));
    Node* layer = Node::create();
    layer->setPosition(50, 100);
    // With +x pointing down, the part's 40 + 20 units along x end up below the layer: (50, 100 -
    // 60) = (50, 40).
    layer->setRotation(90);  // clockwise: the child's +x points down
    _scene->addChild(layer);
    Node* holder = Node::create();
    holder->setPosition(40, 0);
    layer->addChild(holder);
    PhysicsBody* kinematic = PhysicsBody::createBox(Size(10, 10));
    kinematic->setDynamic(false);
    Node* part = addBody(holder, kinematic, Vec2(20, 0));
    PhysicsBody* fixed = PhysicsBody::createEdgeSegment(Vec2(-5, 0), Vec2(5, 0));
    Node* edge = addBody(holder, fixed, Vec2(0, 10));
    // No frame has run since the body joined, so this shows that joining the world already takes
    // the ancestors' transforms into account.
    EXPECT_TRUE(kinematic->getPosition().fuzzyEquals(Vec2(50, 40), 1e-3f)) << "placed as it joins";
    step(1);
    EXPECT_TRUE(kinematic->getPosition().fuzzyEquals(Vec2(50, 40), 1e-3f)) << kinematic->getPosition().x << ", "
                                                                           << kinematic->getPosition().y;
    // The body's angle is the scene-space sum of the angles above it, here the layer's 90 degrees
    // and nothing from the holder or the part.
    EXPECT_NEAR(kinematic->getRotation(), 90.0f, 1e-3f);

    for (int i = 0; i < 30; ++i) {
        // Has to be read before the nodes move, since the velocity below is this frame's
        // displacement divided by the step length.
        Vec2 before = anchorInScene(part);
        layer->setPosition(layer->getPosition() + Vec2(2, 0));
        holder->setRotation(holder->getRotation() + 1);
        step(1);
        EXPECT_TRUE(kinematic->getPosition().fuzzyEquals(anchorInScene(part), 1e-2f)) << "frame " << i;
        EXPECT_TRUE(fixed->getPosition().fuzzyEquals(anchorInScene(edge), 1e-2f)) << "frame " << i;
        // The node's motion shows as the kinematic body's velocity, so what it hits is carried.
        Vec2 velocity = (anchorInScene(part) - before) / PhysicsWorld::FIXED_STEP;
        // The tolerance is wider than for positions because dividing by a step of 1/60 second
        // makes a position error 60 times larger. The layer's 2 units a frame alone give 120 units
        // a second along x; the holder's turn adds the rest.
        EXPECT_TRUE(kinematic->getVelocity().fuzzyEquals(velocity, 0.5f)) << "frame " << i;
    }
    // The layer's 90 degrees plus 30 frames of one degree on the holder.
    EXPECT_NEAR(kinematic->getRotation(), 120.0f, 1e-2f);
    EXPECT_NEAR(fixed->getRotation(), 120.0f, 1e-2f);
    EXPECT_EQ(part->getPosition(), Vec2(20, 0)) << "a body that is not dynamic never moves its node";
}

TEST_F(PhysicsNodeSyncTest, DynamicBodyMovesItsNodeInTheParentsSpace)
{
    // The layer is offset, turned and scaled so that a missing or misordered part of the
    // conversion into the parent's space shows up as a wrong node position.
    runPhysicsScene(Vec2(0, -900));
    Node* layer = Node::create();
    layer->setPosition(100, 300);
    layer->setRotation(30);
    layer->setScale(2.0f);
    _scene->addChild(layer);
    Node* ball = addBody(layer, PhysicsBody::createCircle(10), Vec2(10, 20));
    PhysicsBody* body = ball->getPhysicsBody();
    body->setAngularVelocity(1.0f);  // counter-clockwise
    Vec2 start = anchorInScene(ball);
    step(1);
    // Gravity acts along the scene's y, not along the turned layer's, so x must hold still.
    EXPECT_NEAR(body->getPosition().x, start.x, 1e-3f);

    // Together with the single step above this makes the sixty steps the fall is computed for:
    // 0.25 units times 0 + 1 + ... + 59 = 1770, a drop of 442.5.
    step(59);
    EXPECT_TRUE(anchorInScene(ball).fuzzyEquals(body->getPosition(), 1e-2f));
    // Sixty steps of free fall: the position moves with the speed of the step before.
    EXPECT_NEAR(body->getPosition().y, start.y - 900.0f / 3600.0f * (60 * 59 / 2), 0.01f);
    EXPECT_NEAR(body->getPosition().x, start.x, 1e-2f);
    // Node rotation is clockwise and relative to the parent: one radian turned counter-clockwise.
    EXPECT_NEAR(ball->getRotation(), -180.0f / 3.14159265f, 0.01f);
    // The body's angle is clockwise degrees in the scene, so the layer's 30 is added to the node's
    // own: 30 - 57.3 = -27.3.
    EXPECT_NEAR(body->getRotation(), 30.0f + ball->getRotation(), 1e-2f);
}

TEST_F(PhysicsNodeSyncTest, MovingTheNodeMovesADynamicBodyAndKeepsItsVelocity)
{
    // Without gravity the body covers exactly 60 / 60 = 1 unit a step, so the positions below can
    // be counted by hand.
    runPhysicsScene(Vec2(0, 0));
    Node* layer = Node::create();
    _scene->addChild(layer);
    Node* ball = addBody(layer, PhysicsBody::createCircle(10), Vec2(100, 100));
    PhysicsBody* body = ball->getPhysicsBody();
    body->setVelocity(Vec2(60, 0));
    step(60);
    EXPECT_NEAR(ball->getPositionX(), 160.0f, 0.01f);

    // The new position is taken over before the step moves the body, so one frame later x is 0 +
    // 1. The velocity of 60 survives the jump.
    ball->setPosition(0, 0);  // game code
    step(1);
    EXPECT_NEAR(body->getPosition().x, 1.0f, 1e-3f);
    // The body is carried from (1, 0) to (1, 50) and then steps to (2, 50). The node's own
    // position leaves out the layer's offset and reads (2, 0).
    layer->setPosition(0, 50);  // an ancestor
    step(1);
    EXPECT_TRUE(body->getPosition().fuzzyEquals(Vec2(2, 50), 1e-3f));
    EXPECT_TRUE(ball->getPosition().fuzzyEquals(Vec2(2, 0), 1e-3f));
}

TEST_F(PhysicsNodeSyncTest, ActionsOnTheNodeOrAnAncestorMoveTheBody)
{
    runPhysicsScene(Vec2(0, -900));
    Node* obstacle = Node::create();
    obstacle->setPosition(160, 300);
    _scene->addChild(obstacle);
    // A part that is dynamic but driven by the game: gravity and rotation off.
    PhysicsBody* part = PhysicsBody::createBox(Size(60, 10));
    part->setGravityEnable(false);
    part->setRotationEnable(false);
    Node* arm = addBody(obstacle, part, Vec2(50, 0));
    arm->runAction(RotateBy::create(1.0f, 90));
    obstacle->runAction(MoveBy::create(1.0f, Vec2(0, -100)));
    // Ten frames more than the one-second actions need, so the check also covers the body staying
    // put after they end.
    for (int i = 0; i < 70; ++i) {
        step(1);
        ASSERT_TRUE(part->getPosition().fuzzyEquals(anchorInScene(arm), 1e-2f)) << "frame " << i;
        // The obstacle is not turned, so the arm's own angle is also its angle in the scene.
        // Switching rotation off stops physics from turning the body, not the node.
        ASSERT_NEAR(part->getRotation(), arm->getRotation(), 1e-2f) << "frame " << i;
    }
    // The obstacle ends at (160, 200) and the arm sits 50 to its right.
    EXPECT_TRUE(part->getPosition().fuzzyEquals(Vec2(210, 200), 1e-2f));
    EXPECT_NEAR(part->getRotation(), 90.0f, 1e-2f);
}

TEST_F(PhysicsNodeSyncTest, MovingAStaticGroundCarriesWhatRestsOnIt)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ground = addGround(Vec2(160, 100));
    // Placed at its resting height: ground centre 100, half height 20, border 3 and radius 20 make
    // 143.
    Node* ball = addBall(Vec2(160, 143));
    step(60);
    EXPECT_NEAR(ball->getPositionY(), 143.0f, 1.0f);

    // The ground drops at 400 units a second while gravity moves the ball about 10 units in the
    // same 0.15 seconds, so the ball loses contact and has to land again, at 40 + 43 = 83.
    ground->runAction(MoveBy::create(0.15f, Vec2(0, -60)));
    step(120);
    EXPECT_NEAR(ball->getPositionY(), 83.0f, 1.0f) << "the ball falls onto the ground where it is now";
    // A jump of 20 units in one frame puts the ground into the ball, which must come out on top at
    // 60 + 43 = 103.
    ground->setPositionY(60);
    step(60);
    EXPECT_NEAR(ball->getPositionY(), 103.0f, 1.0f) << "and is pushed up with it";
}

TEST_F(PhysicsNodeSyncTest, RotationSwitchedOffKeepsTheNodesAngle)
{
    runPhysicsScene(Vec2(0, -900));
    addGround(Vec2(160, 100));
    // Two boxes land on a corner; only the free one is tipped over.
    Node* free = addBody(_scene, PhysicsBody::createBox(Size(20, 20)), Vec2(100, 200));
    // 120 units apart and both above the 300-wide ground, so the boxes meet the ground and not
    // each other.
    Node* upright = addBody(_scene, PhysicsBody::createBox(Size(20, 20)), Vec2(220, 200));
    free->setRotation(30);
    upright->setRotation(30);
    upright->getPhysicsBody()->setRotationEnable(false);
    // Set after rotation was switched off, and still expected to read zero at the end.
    upright->getPhysicsBody()->setAngularVelocity(5.0f);
    step(120);
    EXPECT_GT(std::fabs(free->getRotation() - 30.0f), 10.0f);
    EXPECT_FLOAT_EQ(upright->getRotation(), 30.0f);
    EXPECT_EQ(upright->getPhysicsBody()->getAngularVelocity(), 0.0f);

    // The switch holds back turning by physics; an angle set on the node still reaches the body in
    // the next frame.
    upright->setRotation(45);  // an action turning it
    step(1);
    EXPECT_NEAR(upright->getPhysicsBody()->getRotation(), 45.0f, 1e-3f);
}

TEST_F(PhysicsNodeSyncTest, ShapesIgnoreNodeScale)
{
    runPhysicsScene(Vec2(0, -900));
    addGround(Vec2(160, 100));
    Node* ball = addBall(Vec2(160, 200));
    // A radius scaled by 0.5 would come to rest at 133 and one scaled by 2 at 163; 143 is the
    // unscaled radius of 20.
    ball->setScale(2.0f, 0.5f);
    step(180);
    EXPECT_NEAR(ball->getPositionY(), 143.0f, 1.0f);
}

TEST_F(PhysicsNodeSyncTest, TheBodyIsInTheWorldOnlyWhileItsNodeIsOnTheStage)
{
    runPhysicsScene(Vec2(0, -900));
    // Holds the layer through the frames in which it has no parent, so that it can be added a
    // second time.
    RefPtr<Node> keep(Node::create());
    Node* layer = keep.get();
    PhysicsBody* body = PhysicsBody::createCircle(10);
    Node* ball = addBody(layer, body, Vec2(100, 300));
    EXPECT_EQ(body->getWorld(), nullptr) << "the layer is not on the stage yet";

    _scene->addChild(layer);
    EXPECT_EQ(body->getWorld(), world());
    step(10);
    float y = ball->getPositionY();
    EXPECT_LT(y, 300.0f);

    layer->removeFromParentAndCleanup(false);
    EXPECT_EQ(body->getWorld(), nullptr);
    // The body belongs to a grandchild of the scene, so leaving the stage has to reach down the
    // whole subtree.
    EXPECT_TRUE(world()->getAllBodies().empty());
    step(10);
    // Exact equality is meant: outside the world not even a small step may be applied.
    EXPECT_EQ(ball->getPositionY(), y);

    _scene->addChild(layer);
    step(10);
    EXPECT_LT(ball->getPositionY(), y);

    // A body moved onto another node leaves the first one.
    Node* other = Node::create();
    other->setPosition(200, 300);
    _scene->addChild(other);
    // The body is still attached to the ball here; handing it to another node must detach it
    // there, or two nodes would share one body. The world must then list it once, not twice.
    other->setPhysicsBody(body);
    EXPECT_EQ(ball->getPhysicsBody(), nullptr);
    EXPECT_EQ(body->getNode(), other);
    EXPECT_EQ(world()->getAllBodies().size(), 1u);
    step(1);
    // The body takes the new node's place rather than dragging that node to its own old x of 100.
    EXPECT_NEAR(body->getPosition().x, 200.0f, 1e-3f);
    other->setPhysicsBody(nullptr);
    EXPECT_TRUE(world()->getAllBodies().empty());
}

} // namespace
