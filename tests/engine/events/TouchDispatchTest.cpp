/*
 * Feeds hand-made touch phases to the event dispatcher and checks which listeners hear them, in
 * what order and for how long. Most listeners come from helpers that log node name, phase letter
 * and finger id, so one expected list pins both delivery and order. In the began phase a listener
 * answers whether it claims the finger, and the later phases go to the claimers. Listeners tied to
 * a node follow its place in the tree, its paused state and whether its scene is running, so tests
 * build a scene before they touch. Calling step() lets scene switches and the freeing of removed
 * nodes take effect.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/math/Rect.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using engine::Event;
using engine::EventListenerTouchAllAtOnce;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Rect;
using engine::Scene;
using engine::Touch;
using engine::Vec2;

namespace {

class TouchDispatchTest : public enginetest::EngineTest {
protected:
    engine::EventDispatcher* dispatcher() const { return manager()->getEventDispatcher(); }

    Node* addNode(Node* parent, int z, const std::string& name)
    {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    // A listener that logs "<name>:<phase><finger>" and claims what `claims` says.
    EventListenerTouchOneByOne* listen(Node* node, bool claims, bool swallows)
    {
        return listenWith(node, [claims](Touch*) { return claims; }, swallows);
    }

    EventListenerTouchOneByOne* listenWith(Node* node, std::function<bool(Touch*)> claims, bool swallows)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        // The name is copied into the handlers, so logging never reads the node, which some tests
        // free while the listener lives on. It must therefore be set before this call.
        std::string name = node->getName();
        listener->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            // Logged before the answer is worked out, so a refused touch still leaves its "b"
            // entry.
            record(name, "b", t);
            return claims(t);
        };
        listener->onTouchMoved = [this, name](Touch* t, Event*) { record(name, "m", t); };
        listener->onTouchEnded = [this, name](Touch* t, Event*) { record(name, "e", t); };
        listener->onTouchCancelled = [this, name](Touch* t, Event*) { record(name, "c", t); };
        listener->setSwallowTouches(swallows);
        // Registration comes after the handlers are set, because a listener without `onTouchBegan`
        // is refused.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    void record(const std::string& name, const char* phase, const Touch* t)
    {
        log.push_back(name + ":" + phase + std::to_string(t->getId()));
    }

    // The end is sent whether or not anyone claimed the finger, so a listener that refuses logs
    // only its "b" entry.
    void tap(int id = 0, Vec2 at = Vec2(10, 10))
    {
        dispatcher()->handleTouchBegan(id, at);
        dispatcher()->handleTouchEnded(id, at);
    }

    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TouchDispatchTest, TopmostDrawnIsAskedFirstAndReorderingChangesTheOrder)
{
    Scene* scene = runScene();
    scene->setName("scene");
    Node* low = addNode(scene, -1, "low");
    Node* mid = addNode(scene, 0, "mid");
    Node* midBelow = addNode(mid, -1, "midBelow");
    Node* midAbove = addNode(mid, 1, "midAbove");
    Node* top = addNode(scene, 2, "top");
    Node* topTwin = addNode(scene, 2, "topTwin");  // same z, added later: drawn above `top`
    // Registered out of tree order on purpose.
    for (Node* node : {static_cast<Node*>(scene), mid, low, midAbove, topTwin, midBelow, top})
        listen(node, false, true);

    dispatcher()->handleTouchBegan(0, Vec2(1, 1));
    // This is the drawing order reversed. Children with negative z are drawn before their parent
    // and so are asked after it: `midBelow` follows `mid`, and `low` follows `scene`.
    EXPECT_EQ(Log({"topTwin:b0", "top:b0", "midAbove:b0", "mid:b0", "midBelow:b0", "scene:b0", "low:b0"}), log);

    log.clear();
    // Only z changes here and no listener is added again, so the dispatcher has to notice the new
    // order by itself. `low` moves from last to first with z 3, and `midBelow` with z 2 passes
    // `midAbove` with z 1.
    low->setLocalZOrder(3);
    midBelow->setLocalZOrder(2);
    dispatcher()->handleTouchBegan(1, Vec2(1, 1));
    EXPECT_EQ(Log({"low:b1", "topTwin:b1", "top:b1", "midBelow:b1", "midAbove:b1", "mid:b1", "scene:b1"}), log);
}

TEST_F(TouchDispatchTest, FixedPrioritiesSurroundTheSceneGraph)
{
    Scene* scene = runScene();
    Node* node = addNode(scene, 0, "node");
    listen(node, false, false);
    // Added out of order to show that the number decides, not the time of registration. Negative
    // priorities run before the scene graph and positive ones after it, each group from the lowest
    // up. Nobody claims, so the touch reaches all five listeners.
    for (int priority : {5, -3, 1, -7}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back("fixed" + std::to_string(priority));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    tap();
    EXPECT_EQ(Log({"fixed-7", "fixed-3", "node:b0", "fixed1", "fixed5"}), log);
}

TEST_F(TouchDispatchTest, SwallowingStopsOnlyAClaimedTouchAndIsReadAtDispatch)
{
    // `swallowsAtAdd` is in force during registration and `swallowsLater` is set afterwards. The
    // last two rows differ in these two values, and it is the later one that decides.
    struct Case {
        bool claims;
        bool swallowsAtAdd;
        bool swallowsLater;
        bool lowerIsAsked;
    };
    const Case cases[] = {
        {true, true, true, false},
        {false, true, true, true},   // swallows but never claims: the touch passes on
        {true, false, false, true},
        {true, false, true, false},  // switched on after registration
        {true, true, false, true},   // switched off after registration
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "claims " << c.claims << " swallow " << c.swallowsAtAdd << "->"
                                        << c.swallowsLater);
        log.clear();
        // Each case gets a scene of its own, so the pair of listeners from the case before is off
        // the stage and cannot write to the log.
        Scene* scene = runScene();
        listen(addNode(scene, 0, "lower"), true, false);
        auto* upper = listen(addNode(scene, 1, "upper"), c.claims, c.swallowsAtAdd);
        upper->setSwallowTouches(c.swallowsLater);
        tap();
        // `upper` has the higher z and is asked first, so this entry exists only if the touch got
        // past it.
        bool lowerAsked = std::find(log.begin(), log.end(), "lower:b0") != log.end();
        EXPECT_EQ(c.lowerIsAsked, lowerAsked);
    }
}

TEST_F(TouchDispatchTest, OnlyClaimersHearMovedAndEnded)
{
    Scene* scene = runScene();
    listen(addNode(scene, 0, "bottom"), true, false);
    listen(addNode(scene, 1, "refuser"), false, false);
    listen(addNode(scene, 2, "top"), true, false);
    dispatcher()->handleTouchBegan(0, Vec2(1, 1));
    dispatcher()->handleTouchMoved(0, Vec2(2, 2));
    dispatcher()->handleTouchEnded(0, Vec2(3, 3));
    // Claiming without swallowing lets two listeners hold the same finger. `refuser` sits between
    // them and is asked, but drops out of the later phases without breaking the chain.
    EXPECT_EQ(Log({"top:b0", "refuser:b0", "bottom:b0", "top:m0", "bottom:m0", "top:e0", "bottom:e0"}), log);

    // After the end nothing is claimed any more.
    log.clear();
    dispatcher()->handleTouchMoved(0, Vec2(4, 4));
    EXPECT_TRUE(log.empty());

    // A listener removed and added again has lost the fingers it claimed.
    Node* again = addNode(scene, 3, "again");
    // The RefPtr keeps the listener alive while it is registered nowhere, between the removal and
    // the second add.
    engine::RefPtr<EventListenerTouchOneByOne> listener(listen(again, true, true));
    dispatcher()->handleTouchBegan(1, Vec2(1, 1));
    dispatcher()->removeEventListener(listener.get());
    dispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), again);
    dispatcher()->handleTouchEnded(1, Vec2(1, 1));
    // The new listener swallowed finger 1, so the nodes below were never asked. Its claim was lost
    // with the removal, and so the end reaches nobody.
    EXPECT_EQ(Log({"again:b1"}), log);
}

TEST_F(TouchDispatchTest, EachFingerIsClaimedOnItsOwn)
{
    Scene* scene = runScene();
    // Three side-by-side buttons, each claiming and swallowing the fingers that land on it.
    for (int i = 0; i < 3; ++i) {
        // The buttons cover x from 0 to 100, 100 to 200 and 200 to 300, so x = 250 and x = 260
        // both land on button2.
        Rect area(Vec2(100.0f * i, 0), engine::Size(100, 100));
        listenWith(addNode(scene, 0, "button" + std::to_string(i)),
                   [area](Touch* t) { return area.containsPoint(t->getLocation()); }, true);
    }
    dispatcher()->handleTouchBegan(7, Vec2(50, 50));   // button0
    dispatcher()->handleTouchBegan(8, Vec2(250, 50));  // button2
    dispatcher()->handleTouchBegan(9, Vec2(260, 60));  // button2 again: asked anew
    // The began entries are dropped because they also hold refusals: for finger 7, button2 and
    // button1 are asked before button0, being added later at the same z.
    log.clear();

    // From here on the claim made in began decides who hears a finger. The area is not tested
    // again, and the phases of different fingers may interleave freely.
    dispatcher()->handleTouchMoved(8, Vec2(255, 40));
    dispatcher()->handleTouchMoved(7, Vec2(55, 45));
    dispatcher()->handleTouchEnded(9, Vec2(260, 60));
    dispatcher()->handleTouchMoved(8, Vec2(256, 41));  // finger 8 survives the end of finger 9
    dispatcher()->handleTouchEnded(8, Vec2(256, 41));
    dispatcher()->handleTouchCancelled(7, Vec2(0, 0));
    EXPECT_EQ(Log({"button2:m8", "button0:m7", "button2:e9", "button2:m8", "button2:e8", "button0:c7"}), log);
}

TEST_F(TouchDispatchTest, TouchKeepsPreviousAndStartLocations)
{
    Scene* scene = runScene();
    std::vector<std::vector<Vec2>> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    // The values are copied in each phase, so the checks at the end do not depend on the Touch
    // still existing or being unchanged.
    auto keep = [&seen](Touch* t, Event*) {
        seen.push_back({t->getLocation(), t->getPreviousLocation(), t->getStartLocation()});
    };
    // Began needs a wrapper because it must return the claim. Without the true, moved and ended
    // would not arrive and `seen` would hold one entry instead of three.
    listener->onTouchBegan = [keep](Touch* t, Event* e) { keep(t, e); return true; };
    listener->onTouchMoved = keep;
    listener->onTouchEnded = keep;
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    dispatcher()->handleTouchBegan(3, Vec2(10, 10));
    dispatcher()->handleTouchMoved(3, Vec2(20, 15));
    dispatcher()->handleTouchEnded(3, Vec2(25, 30));
    ASSERT_EQ(3u, seen.size());
    // On began all three locations are equal. After that the previous location is the one of the
    // phase before, (20, 15) at the end, while the start stays at (10, 10).
    EXPECT_EQ(std::vector<Vec2>({Vec2(10, 10), Vec2(10, 10), Vec2(10, 10)}), seen[0]);
    EXPECT_EQ(std::vector<Vec2>({Vec2(20, 15), Vec2(10, 10), Vec2(10, 10)}), seen[1]);
    EXPECT_EQ(std::vector<Vec2>({Vec2(25, 30), Vec2(20, 15), Vec2(10, 10)}), seen[2]);
}

TEST_F(TouchDispatchTest, CancelEndsDeliveryAndStrayPhasesAreIgnored)
{
    Scene* scene = runScene();
    auto* noCancelHandler = listen(addNode(scene, 1, "plain"), true, false);
    // Cancel is an optional handler: the dispatcher must skip the empty function and still go on
    // to the next claimer.
    noCancelHandler->onTouchCancelled = nullptr;
    listen(addNode(scene, 0, "full"), true, false);

    dispatcher()->handleTouchMoved(4, Vec2(1, 1));  // never went down
    dispatcher()->handleTouchEnded(4, Vec2(1, 1));
    dispatcher()->handleTouchBegan(1, Vec2(1, 1));
    dispatcher()->handleTouchCancelled(1, Vec2(1, 1));
    dispatcher()->handleTouchMoved(1, Vec2(2, 2));
    dispatcher()->handleTouchEnded(1, Vec2(2, 2));
    // Finger 4 has no began, so its phases vanish. Finger 1 is claimed by both, but only `full`
    // can log the cancel, and with the claims gone the later moved and ended find no one.
    EXPECT_EQ(Log({"plain:b1", "full:b1", "full:c1"}), log);

    // A finger that goes down twice without going up: the first touch is cancelled.
    log.clear();
    dispatcher()->handleTouchBegan(2, Vec2(1, 1));
    dispatcher()->handleTouchBegan(2, Vec2(5, 5));
    // The second began first sends the cancel for the old touch, seen as "full:c2", and then asks
    // both listeners afresh.
    EXPECT_EQ(Log({"plain:b2", "full:b2", "full:c2", "plain:b2", "full:b2"}), log);
}

TEST_F(TouchDispatchTest, AllAtOnceListenersComeLastAndMissSwallowedTouches)
{
    Scene* scene = runScene();
    auto* all = EventListenerTouchAllAtOnce::create();
    all->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches)
            record("all", "b", t);
    };
    all->onTouchesEnded = [this](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches)
            record("all", "e", t);
    };
    // Registered first and on top, yet still after every one-by-one listener.
    Node* top = addNode(scene, 5, "top");
    dispatcher()->addEventListenerWithSceneGraphPriority(all, top);
    // Claims and swallows only left of x = 100, which gives one tap that never gets to the
    // all-at-once listener and one that does.
    listenWith(addNode(scene, 0, "one"), [](Touch* t) { return t->getLocation().x < 100; }, true);

    tap(0, Vec2(10, 10));   // swallowed by "one"
    tap(1, Vec2(200, 10));  // refused by "one"
    // Finger 0 stays with "one" from began to end. Finger 1 is refused there, so "all" hears both
    // of its phases and "one" gets no "e1".
    EXPECT_EQ(Log({"one:b0", "one:e0", "one:b1", "all:b1", "all:e1"}), log);
}

TEST_F(TouchDispatchTest, ANodeMayRemoveItselfInItsOwnHandlers)
{
    Scene* scene = runScene();
    Node* below = addNode(scene, 0, "below");
    listen(below, true, false);
    Node* self = addNode(scene, 1, "self");
    auto* listener = listen(self, true, true);
    // The handler is replaced after registration, and the dispatcher uses the new one. The raw
    // `self` pointer stays valid while it runs, because a removed node is not freed until step().
    listener->onTouchBegan = [this, self](Touch* t, Event*) {
        record("self", "b", t);
        self->removeFromParent();
        return true;
    };
    tap(0);
    // Claimed and swallowed by a listener that was already gone: nothing more reaches anyone.
    EXPECT_EQ(Log({"self:b0"}), log);
    step();  // the node is freed here

    log.clear();
    tap(1);
    EXPECT_EQ(Log({"below:b1", "below:e1"}), log);

    // Removing itself in ended, and its parent's other children with it.
    Node* holder = addNode(scene, 2, "holder");
    Node* first = addNode(holder, 1, "first");
    listen(addNode(holder, 0, "second"), true, false);
    auto* firstListener = listen(first, true, false);
    // Removing `holder` takes both of its children off the stage while the ended phase is still
    // being delivered.
    firstListener->onTouchEnded = [this, holder](Touch* t, Event*) {
        record("first", "e", t);
        holder->removeFromParent();
    };
    log.clear();
    tap(2);
    // "second" had claimed finger 2 but is gone before its turn, so it has no "e2". `below` is
    // outside `holder` and still hears the end.
    EXPECT_EQ(Log({"first:b2", "second:b2", "below:b2", "first:e2", "below:e2"}), log);
    step();
    log.clear();
    tap(3);
    EXPECT_EQ(Log({"below:b3", "below:e3"}), log);
}

TEST_F(TouchDispatchTest, ListenersAddedDuringDispatchWaitForTheNextTouch)
{
    Scene* scene = runScene();
    Node* node = addNode(scene, 0, "node");
    Node* late = addNode(scene, 9, "late");
    Node* victim = addNode(scene, -1, "victim");
    auto* victimListener = listen(victim, false, false);
    auto* listener = listen(node, false, false);
    bool added = false;
    listener->onTouchBegan = [&, late](Touch* t, Event*) {
        record("node", "b", t);
        // The guard makes the change happen once. A second pass would put another listener on
        // `late` and hand over `victimListener` after the dispatcher had already dropped it.
        if (!added) {
            added = true;
            listen(late, false, false);
            dispatcher()->removeEventListener(victimListener);
        }
        return false;
    };
    tap(0);
    // `late` has z 9 but was added too late for this touch, and `victim`, next in line after
    // `node`, was removed before it was asked.
    EXPECT_EQ(Log({"node:b0"}), log);
    log.clear();
    tap(1);
    EXPECT_EQ(Log({"late:b1", "node:b1"}), log);
}

TEST_F(TouchDispatchTest, ListenersWorkOnlyOnTheStage)
{
    Scene* first = runScene();
    listen(addNode(first, 0, "first"), true, true);
    Node* offStage = Node::create();
    offStage->setName("offStage");
    // Registering on a node outside the running scene is accepted; the listener just hears nothing
    // until the node joins.
    listen(offStage, true, true);
    tap(0);
    EXPECT_EQ(Log({"first:b0", "first:e0"}), log);

    // A node that joins the running scene starts hearing; a paused one does not.
    log.clear();
    first->addChild(offStage, 5);
    tap(1);
    offStage->pause();
    tap(2);
    offStage->resume();
    // With z 5, `offStage` swallows finger 1 before `first` is asked. While it is paused, finger 2
    // passes it by and `first` takes it.
    EXPECT_EQ(Log({"offStage:b1", "offStage:e1", "first:b2", "first:e2"}), log);

    // A covered scene hears nothing, not even the end of a touch it claimed.
    log.clear();
    dispatcher()->handleTouchBegan(3, Vec2(1, 1));
    Scene* second = Scene::create();
    listen(addNode(second, 0, "second"), true, true);
    manager()->pushScene(second);
    // The pushed scene has to be in place before the end of finger 3 is sent.
    step();
    dispatcher()->handleTouchEnded(3, Vec2(1, 1));
    tap(4);
    manager()->popScene();
    step();
    tap(5);
    // The end of finger 3 is lost for good: `offStage` hears finger 5 after the pop, but no late
    // "e3".
    EXPECT_EQ(Log({"offStage:b3", "second:b4", "second:e4", "offStage:b5", "offStage:e5"}), log);
}

TEST_F(TouchDispatchTest, ADestroyedNodeTakesItsListenersWithIt)
{
    Scene* scene = runScene();
    Node* node = addNode(scene, 0, "node");
    // Held here so that the listener can still be inspected once its node has been freed.
    engine::RefPtr<EventListenerTouchOneByOne> listener(listen(node, true, false));
    node->removeFromParent();
    step();
    EXPECT_FALSE(listener->isRegistered());
    // The node no longer exists after step(), so the surviving listener must not keep a pointer to
    // it.
    EXPECT_EQ(nullptr, listener->getAssociatedNode());
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, BadRegistrationsAreRefused)
{
    Scene* scene = runScene();
    auto* noBegan = EventListenerTouchOneByOne::create();
    noBegan->onTouchEnded = [this](Touch* t, Event*) { record("noBegan", "e", t); };
    dispatcher()->addEventListenerWithSceneGraphPriority(noBegan, scene);
    // An ended handler alone is not enough, since without began nothing could ever be claimed.
    EXPECT_FALSE(noBegan->isRegistered());

    auto* twice = listen(addNode(scene, 0, "twice"), false, false);
    // `twice` is already registered, so this add and the fixed one below are ignored. Had either
    // worked, the log would hold further "twice" entries.
    dispatcher()->addEventListenerWithSceneGraphPriority(twice, scene);
    dispatcher()->addEventListenerWithFixedPriority(twice, 3);
    auto* zero = EventListenerTouchOneByOne::create();
    zero->onTouchBegan = [this](Touch* t, Event*) { record("zero", "b", t); return false; };
    // Priority 0 is not accepted for fixed listeners; a null node and a null listener are turned
    // away as well, without a crash.
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(zero, nullptr);
    dispatcher()->addEventListenerWithSceneGraphPriority(nullptr, scene);

    // A clone registers on its own, with the same handlers and settings.
    auto* copy = twice->clone();
    dispatcher()->addEventListenerWithFixedPriority(copy, 1);
    tap();
    // One entry comes from the scene graph and one from the clone at fixed priority 1. Both read
    // "twice" because the copied handler carries the captured name along.
    EXPECT_EQ(Log({"twice:b0", "twice:b0"}), log);
}

} // namespace
