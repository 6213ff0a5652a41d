#include "engine/actions/ActionManager.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;

class ActionManagerTest : public ActionTest {
protected:
    ActionManager* actions() const { return manager()->getActionManager(); }
};

TEST_F(ActionManagerTest, ActionsOfATargetStepInTheOrderAdded)
{
    Node* node = addNode();
    std::string order;
    node->runAction(CallFunc::create([&] { order += "a"; }));
    node->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([&] { order += "b"; })));
    node->runAction(CallFunc::create([&] { order += "c"; }));
    step();
    EXPECT_EQ(order, "abc");
}

TEST_F(ActionManagerTest, RunningActionsAndTheirTargetAreRetained)
{
    auto* node = Node::create();
    auto* move = MoveBy::create(1.0f, Vec2(10, 0));
    scene->addChild(node);
    node->runAction(move);
    step();  // the release pool lets go of the creators' references
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(node->getReferenceCount(), 2u);  // the scene and the manager
    node->stopAction(move);
    step();
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(ActionManagerTest, LookupAndRemovalByTag)
{
    Node* node = addNode();
    auto tagged = [](int tag) {
        auto* action = DelayTime::create(1.0f);
        action->setTag(tag);
        return action;
    };
    Action* first = node->runAction(tagged(1));
    node->runAction(tagged(2));
    node->runAction(tagged(1));
    node->runAction(tagged(3));
    EXPECT_EQ(node->getActionByTag(1), first);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);

    node->stopActionByTag(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    EXPECT_NE(node->getActionByTag(1), nullptr);
    node->runAction(tagged(1));
    node->stopAllActionsByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(Action::INVALID_TAG);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);

    Node* other = addNode();
    other->runAction(tagged(2));
    actions()->removeAllActions();
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, PausedTargetsKeepTheirActions)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, Vec2(60, 0)));
    step(7);
    node->pause();
    float x = node->getPositionX();
    step(30);
    EXPECT_EQ(node->getPositionX(), x);
    node->resume();
    startAndRun(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);

    // A node off the stage starts its actions paused, and runs them once it enters.
    auto* offStage = Node::create();
    offStage->runAction(MoveBy::create(0.1f, Vec2(0, 10)));
    step(10);
    EXPECT_EQ(offStage->getPositionY(), 0.0f);
    scene->addChild(offStage);
    startAndRun(0.1f);
    EXPECT_FLOAT_EQ(offStage->getPositionY(), 10.0f);
}

TEST_F(ActionManagerTest, ActionsOfACoveredSceneDoNotRun)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    step(6);
    float x = node->getPositionX();
    ASSERT_GT(x, 0.0f);

    manager()->pushScene(Scene::create());
    // Even an action added after the push, in the same frame, waits.
    node->runAction(RotateBy::create(0.1f, 90));
    step(30);
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_EQ(node->getRotation(), 0.0f);

    manager()->popScene();
    step(70);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
}

// Stopping a node's animation (a second tap restarts it) drops the callback at its end.
TEST_F(ActionManagerTest, StoppingCancelsAPendingTrailingCallback)
{
    Node* node = addNode();
    int done = 0;
    node->runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), CallFunc::create([&] { ++done; })));
    step(5);
    node->stopAllActions();
    node->runAction(Sequence::create(ScaleTo::create(0.2f, 1.0f), CallFunc::create([&] { done += 10; })));
    startAndRun(0.5f);
    EXPECT_EQ(done, 10);
}

TEST_F(ActionManagerTest, CallbackMayRemoveItsOwnNode)
{
    auto* node = Node::create();
    scene->addChild(node);
    bool faded = false;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->removeFromParent(); }),
                                     CallFunc::create([&] { faded = true; })));
    // The removed node's other actions go with it.
    node->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    startAndRun(0.1f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(faded);
    step(30);
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);

    // RemoveSelf cleans up: nothing after it runs.
    Node* tip = addNode();
    bool after = false;
    tip->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                    CallFunc::create([&] { after = true; })));
    startAndRun(0.2f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(after);
}

TEST_F(ActionManagerTest, CallbacksMayStopAndAddActionsWhileTheManagerSteps)
{
    Node* a = addNode();
    Node* b = addNode();
    b->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    int added = 0;
    a->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        b->stopAllActions();
        a->stopAllActions();
        // Added during the frame: it starts stepping with the next one.
        a->runAction(CallFunc::create([&] { ++added; }));
        EXPECT_EQ(added, 0);
    })));
    startAndRun(0.1f);
    float bx = b->getPositionX();
    EXPECT_EQ(added, 0);
    step();
    EXPECT_EQ(added, 1);
    step(10);
    EXPECT_EQ(b->getPositionX(), bx);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

// A running action holds its node: a node that runs an animation outlives its creator's
// reference, and is freed when the animation ends.
TEST_F(ActionManagerTest, NodeLivesUntilItsActionsEnd)
{
    auto* node = Node::create();
    node->retain();
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {})));
    step();
    EXPECT_EQ(node->getReferenceCount(), 2u);
    node->release();
    scene->addChild(node);
    startAndRun(0.1f);
    EXPECT_EQ(node->getReferenceCount(), 1u);  // only the scene now
}

// A kept action may run again once it has ended, but never on two nodes at once.
TEST_F(ActionManagerTest, AnActionRunsOnOneNodeAtATime)
{
    Node* first = addNode();
    Node* second = addNode();
    auto* pulse = Sequence::create(ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.0f));
    pulse->retain();
    first->runAction(pulse);
    second->runAction(pulse);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    startAndRun(0.2f);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);

    second->runAction(pulse);
    startAndRun(0.1f);
    EXPECT_NEAR(second->getScaleX(), 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(first->getScaleX(), 1.0f);
    pulse->release();
}

namespace {
// A node whose own setter stops its actions and starts another, so that a Blink's stop
// reaches the manager while the manager is removing that very node's actions.
class RestlessNode : public Node {
public:
    CREATE_FUNC(RestlessNode)
    void setVisible(bool visible) override
    {
        Node::setVisible(visible);
        if (visible && reenter) {
            reenter = false;
            stopAllActions();
            runAction(MoveBy::create(0.1f, Vec2(5, 0)));
        }
    }
    bool reenter = false;
};
} // namespace

TEST_F(ActionManagerTest, StopCallbacksMayReenterTheManager)
{
    auto* node = addNode<RestlessNode>();
    node->runAction(Blink::create(1.0f, 2));
    node->runAction(Blink::create(1.0f, 2));
    node->runAction(ScaleTo::create(1.0f, 2.0f));
    step(3);
    node->reenter = true;
    node->stopAllActions();
    // The move started from inside the stop came after it, so it stays and runs.
    EXPECT_TRUE(node->isVisible());
    ASSERT_EQ(node->getNumberOfRunningActions(), 1u);
    startAndRun(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);

    auto tagged = [](FiniteTimeAction* action) {
        action->setTag(3);
        return action;
    };
    node->runAction(tagged(Blink::create(1.0f, 2)));
    node->runAction(tagged(Blink::create(1.0f, 2)));
    node->runAction(RotateBy::create(1.0f, 10));
    step(3);
    node->reenter = true;
    node->stopAllActionsByTag(3);
    ASSERT_EQ(node->getNumberOfRunningActions(), 1u);
    startAndRun(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(actions()->getNumberOfRunningActions(), 0u);
}
