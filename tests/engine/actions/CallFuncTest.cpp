#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;

namespace {

// A game object that hands out member callbacks, as the toolkit's widgets do.
class Listener : public Ref {
public:
    void onDone() { ++done; }
    void onNode(Node* node) { nodes.push_back(node); }

    int done = 0;
    std::vector<Node*> nodes;
};

} // namespace

class CallFuncTest : public ActionTest {};

// A widget keeps its call action and runs it by hand, with itself as the target.
TEST_F(CallFuncTest, StoredCallsExecuteOutsideAnySequence)
{
    auto* listener = new Listener();
    auto* call = CallFunc::create(listener, callfunc_selector(Listener::onDone));
    call->retain();
    call->setTag(41);
    EXPECT_EQ(call->getTag(), 41);
    EXPECT_EQ(listener->getReferenceCount(), 2u);  // the call keeps its callback target
    call->execute();
    EXPECT_EQ(listener->done, 1);

    auto* other = new Listener();
    call->setTargetCallback(other);
    call->execute();
    EXPECT_EQ(other->done, 1);
    EXPECT_EQ(listener->done, 1);
    EXPECT_EQ(listener->getReferenceCount(), 1u);

    Node* button = addNode();
    auto* callN = CallFuncN::create(listener, callfuncN_selector(Listener::onNode));
    callN->setTarget(button);
    callN->execute();
    ASSERT_EQ(listener->nodes.size(), 1u);
    EXPECT_EQ(listener->nodes[0], button);

    call->release();
    step();
    EXPECT_EQ(other->getReferenceCount(), 1u);
    listener->release();
    other->release();
}

TEST_F(CallFuncTest, CallFuncNPassesTheNodeItRunsOn)
{
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) { seen = n; })));
    startAndRun(0.1f);
    EXPECT_EQ(seen, node);

    // A selector without a target is refused at call time, not a crash.
    auto* orphan = CallFunc::create(nullptr, callfunc_selector(Listener::onDone));
    node->runAction(orphan);
    step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A callback may drop the last reference to the very call action that runs it.
TEST_F(CallFuncTest, CallbackMayReleaseItsOwnAction)
{
    CallFunc* stored = nullptr;
    int calls = 0;
    stored = CallFunc::create([&] {
        ++calls;
        stored->release();
        stored = nullptr;
    });
    stored->retain();
    step();  // the release pool lets go of its reference
    stored->execute();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stored, nullptr);
}
