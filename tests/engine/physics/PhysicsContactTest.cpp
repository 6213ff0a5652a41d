/*
 * Steps small physics scenes to check when two bodies collide, when their contact is reported and
 * what a handler may change while it is being called. A test places a ball and a ground or box,
 * sets their masks, attaches an EventListenerPhysicsContact to a node and steps the world in units
 * of 1/60 s. The handlers note what they are told in local variables, which the test checks after
 * stepping. Resting heights follow from the ground's top at about 123 plus the ball's radius, such
 * as 133 for radius 10.
 */
#include <string>
#include <vector>

#include "engine/physics/PhysicsContact.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/physics/PhysicsShapeCircle.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class PhysicsContactTest : public physicstest::PhysicsTest {};

constexpr uint32_t ALL = PhysicsShape::ALL_BITS;

struct Masks {
    uint32_t category, collision, contactTest;
    int group;
};

TEST_F(PhysicsContactTest, MasksDecideCollisionAndReportsSeparately)
{
    struct Case {
        const char* what;
        Masks ball, target;
        bool collides, reports;
    };
    // A pair collides when each category shares a bit with the other's collision mask, and is
    // reported when each shares one with the other's contact test mask. In the obstacle row 1 &
    // 0xfffe is 0, so there is no collision, while 1 & 3 and 2 & 3 are not 0, so there is a
    // report. An equal group other than zero overrides the collision masks: positive collides,
    // negative does not.
    const Case cases[] = {
        {"no masks set: collide, report nothing", {ALL, ALL, 0, 0}, {ALL, ALL, 0, 0}, true, false},
        {"ball against the ground", {1, 1, 3, 0}, {ALL, 0xfffd, 1, 0}, true, true},
        {"ball through an obstacle part, still reported", {1, 1, 3, 0}, {2, 0xfffe, 3, 0}, false, true},
        {"the target does not collide back", {1, ALL, 0, 0}, {2, 2, 0, 0}, false, false},
        {"the target does not listen back", {1, ALL, 2, 0}, {2, ALL, 0, 0}, true, false},
        {"a shared negative group never collides", {ALL, ALL, 0, -4}, {ALL, ALL, 0, -4}, false, false},
        {"a shared positive group always collides", {1, 0, 0, 4}, {2, 0, 0, 4}, true, false},
        {"different groups fall back on the masks", {1, 0, 0, 4}, {2, 0, 0, -4}, false, false},
    };
    for (const Case& c : cases) {
        runPhysicsScene(Vec2(0, -900));
        int begins = 0;
        listen(_scene, &begins);
        Node* ball = addBall(Vec2(160, 200), 10);
        Node* target = addBody(_scene, PhysicsBody::createBox(Size(200, 20)), Vec2(160, 100));
        target->getPhysicsBody()->setDynamic(false);
        setMasks(ball->getPhysicsBody(), c.ball.category, c.ball.collision, c.ball.contactTest);
        ball->getPhysicsBody()->setGroup(c.ball.group);
        setMasks(target->getPhysicsBody(), c.target.category, c.target.collision, c.target.contactTest);
        target->getPhysicsBody()->setGroup(c.target.group);

        step(90);
        // Unheld, the ball would fall about 1000 points in 1.5 s, far below the target at 100, so
        // being above it still means that it was stopped.
        EXPECT_EQ(ball->getPositionY() > 100.0f, c.collides) << c.what << ": ball at " << ball->getPositionY();
        // A bouncing ball may meet the target more than once.
        EXPECT_EQ(begins > 0, c.reports) << c.what << ": " << begins << " reports";
    }
}

TEST_F(PhysicsContactTest, BeginHandlerGivesBothShapesBodiesAndNodes)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ball = addBall(Vec2(160, 200), 10);
    Node* ground = addGround(Vec2(160, 100));
    ball->getPhysicsBody()->setTag(2);
    ground->getPhysicsBody()->setTag(1);
    setMasks(ball->getPhysicsBody(), 1, 1, 3);
    setMasks(ground->getPhysicsBody(), ALL, 0xfffd, 1);

    std::vector<int> tagSums;
    PhysicsContact::ContactData data;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        EXPECT_EQ(contact.getEventCode(), PhysicsContact::EventCode::BEGIN);
        EXPECT_EQ(contact.getShapeA()->getBody(), contact.getBodyA());
        EXPECT_TRUE((contact.getNodeA() == ball && contact.getNodeB() == ground) ||
                    (contact.getNodeA() == ground && contact.getNodeB() == ball));
        // Either body may come as A, so the tags are summed: 1 + 2 is 3 in both orders.
        tagSums.push_back(contact.getBodyA()->getTag() + contact.getBodyB()->getTag());
        data = contact.getContactData();
        return true;
    };
    _scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene);
    step(60);
    // Without this check an empty tagSums would equal a vector of zero threes and the next test
    // would pass.
    ASSERT_FALSE(tagSums.empty());
    EXPECT_EQ(tagSums, std::vector<int>(tagSums.size(), 3));
    ASSERT_GE(data.count, 1);
    EXPECT_NEAR(data.points[0].y, 123.0f, 1.0f) << "on the ground's top side";
    // The sign depends on which shape is A, so only the size is checked.
    EXPECT_NEAR(std::abs(data.normal.y), 1.0f, 1e-3f);
}

TEST_F(PhysicsContactTest, BeginHandlerThatReturnsFalseLetsThePairPassThrough)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ball = addBall(Vec2(160, 200), 10);
    Node* ground = addGround(Vec2(160, 100));
    // Categories stay at their defaults, which include bit 1, so a contact test mask of 1 on both
    // sides is enough for reports. The collision masks are left alone too, so it is the handler's
    // false that lets the ball through.
    ball->getPhysicsBody()->setContactTestBitmask(1);
    ground->getPhysicsBody()->setContactTestBitmask(1);
    int begins = 0;
    listen(_scene, &begins, false);

    step(120);
    EXPECT_LT(ball->getPositionY(), 60.0f) << "the ball fell through the whole box";
    // The box is hollow: the ball meets the top and then the bottom side.
    EXPECT_EQ(begins, 2);
}

TEST_F(PhysicsContactTest, PreSolvePostSolveAndSeparateFollowAReportedPair)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ball = addBall(Vec2(160, 140), 10);
    Node* ground = addGround(Vec2(160, 100));
    ball->getPhysicsBody()->setContactTestBitmask(1);
    ground->getPhysicsBody()->setContactTestBitmask(1);
    std::string events;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) { events += "b"; return true; };
    listener->onContactPreSolve = [&](PhysicsContact&, PhysicsContactPreSolve& solve) {
        // Pre-solve and post-solve can come again in each step while the shapes touch, so only the
        // first call of each is noted; begin and separate are noted every time.
        if (events.find('p') == std::string::npos)
            events += "p";
        solve.setRestitution(0.0f);
        return true;
    };
    listener->onContactPostSolve = [&](PhysicsContact&, const PhysicsContactPostSolve&) {
        if (events.find('q') == std::string::npos)
            events += "q";
    };
    listener->onContactSeparate = [&](PhysicsContact& contact) {
        EXPECT_EQ(contact.getContactData().count, 0);
        events += "s";
    };
    ball->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, ball);
    step(60);
    EXPECT_EQ(events, "bpq");
    EXPECT_NEAR(ball->getPositionY(), 133.0f, 1.0f) << "it rests";

    ball->getPhysicsBody()->setVelocity(Vec2(0, 600));
    step(30);
    EXPECT_EQ(events, "bpqs");

    // A body taken out of the world ends its contacts without a report.
    step(60);
    // The flight lasts 2 * 600 / 900 = 1.33 s and 1.5 s have gone by, so the ball is touching the
    // ground again. Clearing drops the b of that landing, and the removal must not add an s.
    events.clear();
    ball->removeFromParent();
    step(1);
    EXPECT_EQ(events, "");
}

TEST_F(PhysicsContactTest, ListenersAreAskedTopmostFirstAndOnlyWhileOnTheStage)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ball = addBall(Vec2(160, 200), 10);
    Node* ground = addGround(Vec2(160, 100));
    ball->getPhysicsBody()->setContactTestBitmask(1);
    ground->getPhysicsBody()->setContactTestBitmask(1);
    ball->getPhysicsBody()->getFirstShape()->setRestitution(0.0f);  // one landing, no bounce

    Layer* below = Layer::create();
    Layer* above = Layer::create();
    Layer* offStage = Layer::create();
    // The layers are added out of z order and the listeners registered in yet another, so only the
    // tree can give ACBS: higher z first, a child before its parent, the scene last. offStage is
    // never added, so X must not appear.
    _scene->addChild(above, 2);
    _scene->addChild(below, 1);
    Node* onTopOfBelow = Node::create();
    below->addChild(onTopOfBelow);
    std::string order;
    auto record = [&](Node* node, const char* name) {
        auto* listener = EventListenerPhysicsContact::create();
        // name is captured by value because the handler runs after record() has returned; order
        // lives as long as the test and is shared by reference.
        listener->onContactBegin = [&order, name](PhysicsContact&) {
            order += name;
            return true;
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    };
    record(below, "B");
    record(offStage, "X");
    record(above, "A");
    record(onTopOfBelow, "C");
    record(_scene, "S");

    step(60);
    EXPECT_EQ(order, "ACBS");
}

TEST_F(PhysicsContactTest, CallbacksMayChangeBodiesAndNodes)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ball = addBall(Vec2(160, 200), 10);
    Node* ground = addGround(Vec2(160, 100));
    ball->getPhysicsBody()->setContactTestBitmask(1);
    ground->getPhysicsBody()->setContactTestBitmask(1);
    int begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        ++begins;
        PhysicsBody* body = contact.getNodeA() == ball ? contact.getBodyA() : contact.getBodyB();
        body->setGravityEnable(false);
        body->setVelocity(Vec2(0, 750));
        body->setCollisionBitmask(0);
        ball->setPosition(ball->getPositionX(), 400);
        // Returning false drops this pair, so the landing does not act on the velocity just set.
        return false;
    };
    _scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene);

    step(60);
    ASSERT_EQ(begins, 1);
    float y = ball->getPositionY();
    EXPECT_GT(y, 400.0f) << "the move made in the callback holds and the body flies up from there";
    step(60);
    EXPECT_NEAR(ball->getPositionY() - y, 750.0f, 0.5f);
}

TEST_F(PhysicsContactTest, NodesRemovedInACallbackLeaveAfterTheStepAndCanComeBack)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ground = addGround(Vec2(160, 100));
    ground->getPhysicsBody()->setContactTestBitmask(1);
    // These references keep the balls alive once the handler has taken them out of the scene;
    // balls[0] is used again below.
    std::vector<RefPtr<Node>> balls;
    for (int i = 0; i < 3; ++i) {
        Node* ball = addBall(Vec2(110 + 50 * i, 140), 10);
        ball->getPhysicsBody()->setContactTestBitmask(1);
        balls.emplace_back(ball);
    }
    int begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact& contact) {
        ++begins;
        Node* node = contact.getNodeA() == ground ? contact.getNodeB() : contact.getNodeA();
        node->removeFromParent();
        EXPECT_EQ(node->getPhysicsBody()->getWorld(), nullptr);
        return true;
    };
    _scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene);

    step(30);
    // The three start at the same height and land together, so removing the first must not lose
    // the reports of the others.
    EXPECT_EQ(begins, 3);
    EXPECT_EQ(world()->getAllBodies().size(), 1u);
    for (auto& ball : balls)
        EXPECT_EQ(ball->getParent(), nullptr);

    // The contact test masks are still set, so the old handler would remove the ball again on its
    // next landing.
    listener->onContactBegin = nullptr;
    Node* back = balls[0].get();
    back->setPosition(160, 300);
    _scene->addChild(back);
    EXPECT_EQ(back->getPhysicsBody()->getWorld(), world());
    step(120);
    EXPECT_NEAR(back->getPositionY(), 133.0f, 1.0f) << "back in the world, it lands again";
}

TEST_F(PhysicsContactTest, StructuralChangesInACallbackWaitForTheStepToEnd)
{
    runPhysicsScene(Vec2(0, -900));
    Node* ground = addGround(Vec2(160, 100));
    Node* ball = addBall(Vec2(160, 140), 10);
    Node* other = addBody(_scene, PhysicsBody::createBox(Size(10, 10)), Vec2(40, 400));
    ball->getPhysicsBody()->setContactTestBitmask(1);
    ground->getPhysicsBody()->setContactTestBitmask(1);
    Node* added = nullptr;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        // Handlers run while the world is locked. The changes below to bodies, shapes and types
        // must neither disturb the running step nor get lost, so their results are checked after
        // it.
        EXPECT_TRUE(world()->isLocked());
        added = addBall(Vec2(280, 300), 10);
        // Offset by 200, the circle sits at (160, 300), away from both balls, so it causes no
        // contact of its own.
        ground->getPhysicsBody()->addShape(PhysicsShapeCircle::create(5, PHYSICSBODY_MATERIAL_DEFAULT, Vec2(0, 200)));
        ball->getPhysicsBody()->setDynamic(false);
        other->getPhysicsBody()->removeAllShapes();
        other->getPhysicsBody()->setRotationEnable(false);
        return true;
    };
    _scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene);

    step(20);
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(world()->isLocked());
    EXPECT_EQ(world()->getAllBodies().size(), 4u);
    EXPECT_LT(added->getPositionY(), 300.0f) << "the body added in the callback is simulated";
    // The hollow box and one circle; a second run of the handler would have added a third shape.
    EXPECT_EQ(ground->getPhysicsBody()->getShapes().size(), 2u);
    EXPECT_EQ(ball->getPhysicsBody()->getType(), PhysicsBody::Type::KINEMATIC);
    float y = ball->getPositionY();
    step(20);
    EXPECT_EQ(ball->getPositionY(), y) << "a kinematic body stays with its node";
    EXPECT_TRUE(other->getPhysicsBody()->getShapes().empty());
}

TEST_F(PhysicsContactTest, APoppedSceneReportsNothingMore)
{
    // A plain scene lies underneath so that popScene() in the handler has one to go back to.
    manager()->runWithScene(Scene::create());
    step();
    _scene = Scene::createWithPhysics();
    world()->setGravity(Vec2(0, -900));
    manager()->pushScene(_scene);
    step();
    Node* ground = addGround(Vec2(160, 100), Size(300, 40));
    ground->getPhysicsBody()->setContactTestBitmask(1);
    for (int i = 0; i < 3; ++i)
        addBall(Vec2(110 + 50 * i, 140), 10)->getPhysicsBody()->setContactTestBitmask(1);
    int begins = 0;
    auto* listener = EventListenerPhysicsContact::create();
    listener->onContactBegin = [&](PhysicsContact&) {
        ++begins;
        manager()->popScene();
        return true;
    };
    _scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, _scene);

    step(60);
    EXPECT_EQ(begins, 1) << "the balls land in one step, but only the first is reported";
}

TEST_F(PhysicsContactTest, BodiesMovedByTheirNodesReportContactsBetweenThemselves)
{
    runPhysicsScene(Vec2(0, 0));
    struct Case {
        const char* what;
        PhysicsBody::Type mover, standing;
    };
    const Case cases[] = {
        {"kinematic into kinematic", PhysicsBody::Type::KINEMATIC, PhysicsBody::Type::KINEMATIC},
        {"kinematic into static", PhysicsBody::Type::KINEMATIC, PhysicsBody::Type::STATIC},
        {"dynamic driven by its node into kinematic", PhysicsBody::Type::DYNAMIC, PhysicsBody::Type::KINEMATIC},
    };
    float y = 50;
    for (const Case& c : cases) {
        PhysicsBody* car = PhysicsBody::createBox(Size(20, 20));
        PhysicsBody* ball = PhysicsBody::createCircle(10);
        car->setType(c.mover);
        ball->setType(c.standing);
        car->setContactTestBitmask(1);
        ball->setContactTestBitmask(1);
        Node* carNode = addBody(_scene, car, Vec2(0, y));
        addBody(_scene, ball, Vec2(100, y));
        int begins = 0;
        auto* listener = listen(_scene, &begins);
        for (int i = 0; i < 30; ++i) {
            // From 0 in moves of 5 the car ends at 150. It reaches the ball at 80, where its half
            // width of 10 and the radius of 10 close the gap to 100, so the one begin is due
            // around the 16th move.
            carNode->setPositionX(carNode->getPositionX() + 5);
            step(1);
        }
        EXPECT_EQ(begins, 1) << c.what;
        // The handler writes to begins, which ends with this pass of the loop, so the listener has
        // to go before the next pass.
        _scene->getEventDispatcher()->removeEventListener(listener);
        // Earlier pairs stay in the scene; a row 100 points higher keeps the next car clear of
        // them.
        y += 100;
    }
}

TEST_F(PhysicsContactTest, MasksChangedAtRunTimeApplyToTheNextMeeting)
{
    runPhysicsScene(Vec2(0, 0));
    Node* sensor = addBody(_scene, PhysicsBody::createBox(Size(10, 200)), Vec2(160, 200));
    sensor->getPhysicsBody()->setDynamic(false);
    // The sensor's category 16 listens for 2 and the ball the other way round, so the pair is
    // reported; collision masks of 0 let them pass.
    setMasks(sensor->getPhysicsBody(), 16, 0, 2);
    Node* ball = addBall(Vec2(100, 200), 10);
    setMasks(ball->getPhysicsBody(), 2, 0, 16);
    int begins = 0;
    listen(_scene, &begins);

    ball->getPhysicsBody()->setVelocity(Vec2(300, 0));
    // 300 a second for 0.5 s carries the ball from 100 to 250, past the sensor at 155 to 165. The
    // shapes part completely, so each crossing is a new meeting.
    step(30);
    EXPECT_EQ(begins, 1);
    EXPECT_GT(ball->getPositionX(), 200.0f) << "passed through";

    ball->getPhysicsBody()->setContactTestBitmask(0);
    ball->getPhysicsBody()->setVelocity(Vec2(-300, 0));
    step(30);
    EXPECT_EQ(begins, 1) << "no longer listening";

    ball->getPhysicsBody()->setContactTestBitmask(16);
    ball->getPhysicsBody()->setVelocity(Vec2(300, 0));
    step(30);
    EXPECT_EQ(begins, 2);
}

TEST_F(PhysicsContactTest, ACollisionMaskChangedWhileTouchingTakesEffectAtOnce)
{
    runPhysicsScene(Vec2(0, -900));
    addGround(Vec2(160, 100));
    Node* ball = addBall(Vec2(160, 143));
    step(30);
    EXPECT_NEAR(ball->getPositionY(), 143.0f, 1.0f);

    // The shapes touch already, so the change has to act on a contact in progress. In 0.5 s of
    // free fall the ball drops about 112 points, from 143 to about 31.
    ball->getPhysicsBody()->setCollisionBitmask(0);
    step(30);
    EXPECT_LT(ball->getPositionY(), 80.0f) << "it falls through the ground it rested on";
}

} // namespace
