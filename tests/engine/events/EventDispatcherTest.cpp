/*
 * Checks which listeners an EventDispatcher calls and in what order: by key, custom name,
 * acceleration or a listener kind of the test's own. Listeners append to a shared log as they are
 * called, and since dispatching finishes before it returns, the test compares the log right
 * afterwards. Fixed priorities below zero come before listeners bound to nodes, those above zero
 * after them. Removal, pausing and disabling are then seen as entries missing from the log.
 */
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/Acceleration.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerAcceleration.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using engine::Event;
using engine::EventCustom;
using engine::EventListener;
using engine::EventListenerCustom;
using engine::EventListenerKeyboard;
using engine::KeyCode;
using engine::Node;
using engine::Scene;

namespace {

using Log = std::vector<std::string>;

// Works on the dispatcher of the scene manager that the base fixture provides.
class EventDispatcherTest : public enginetest::EngineTest {
protected:
    engine::EventDispatcher* dispatcher() const { return manager()->getEventDispatcher(); }

    EventListenerCustom* custom(const std::string& eventName, const std::string& who)
    {
        // The name is captured by value because the listener outlives this call; the log is
        // reached through the fixture, which outlives the dispatches in the test body.
        return EventListenerCustom::create(eventName, [this, who](EventCustom* e) {
            log.push_back(who + ":" + e->getEventName());
        });
    }

    Log log;
};

TEST_F(EventDispatcherTest, KeysReachListenersWithTheBackAndMenuCodes)
{
    Scene* scene = runScene();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event*) { log.push_back("up" + std::to_string(static_cast<int>(code))); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    auto* presses = EventListenerKeyboard::create();
    presses->onKeyPressed = [this](KeyCode code, Event*) { log.push_back("down" + std::to_string(static_cast<int>(code))); };
    // One listener handles only presses and the other only releases, so a key event must also pass
    // a listener that has no callback for it.
    dispatcher()->addEventListenerWithFixedPriority(presses, 1);

    dispatcher()->handleKey(KeyCode::KEY_BACK, true);
    dispatcher()->handleKey(KeyCode::KEY_BACK, false);
    dispatcher()->handleKey(KeyCode::KEY_MENU, false);
    // The numbers are part of what is checked: 6 for back and 15 for menu.
    EXPECT_EQ(Log({"down6", "up6", "up15"}), log);
}

TEST_F(EventDispatcherTest, CustomEventsGoByNameInPriorityOrderAndCanBeStopped)
{
    Scene* scene = runScene();
    int payload = 42;
    void* received = nullptr;
    auto* withData = EventListenerCustom::create("score", [&](EventCustom* e) {
        received = e->getUserData();
        log.push_back("node:score");
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(withData, scene);
    dispatcher()->addEventListenerWithFixedPriority(custom("score", "late"), 2);
    // Added last but called first: the order comes from the priority, -2 before the scene's
    // listener and 2 after it, not from the order of adding.
    dispatcher()->addEventListenerWithFixedPriority(custom("score", "early"), -2);
    dispatcher()->addEventListenerWithFixedPriority(custom("other", "other"), 1);

    dispatcher()->dispatchCustomEvent("score", &payload);
    EXPECT_EQ(Log({"early:score", "node:score", "late:score"}), log);
    // The payload arrives as the same pointer, so the sender keeps it alive during the dispatch.
    EXPECT_EQ(&payload, received);

    log.clear();
    auto* stopper = EventListenerCustom::create("score", [this](EventCustom* e) {
        log.push_back("stopper:score");
        e->stopPropagation();
    });
    // At -5 it runs ahead of the other three "score" listeners, and stopping there keeps the event
    // from all of them.
    dispatcher()->addEventListenerWithFixedPriority(stopper, -5);
    dispatcher()->dispatchCustomEvent("score");
    EXPECT_EQ(Log({"stopper:score"}), log);

    log.clear();
    // Removal goes by event name, so the listener for "other" stays.
    dispatcher()->removeCustomEventListeners("score");
    dispatcher()->dispatchCustomEvent("score");
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(Log({"other:other"}), log);
}

TEST_F(EventDispatcherTest, AccelerationReachesItsListeners)
{
    runScene();
    double seenX = 0.0;
    auto* listener = engine::EventListenerAcceleration::create([&](engine::Acceleration* a, Event*) { seenX = a->x; });
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    engine::Acceleration reading;
    reading.x = 0.25;
    dispatcher()->handleAcceleration(reading);
    EXPECT_DOUBLE_EQ(0.25, seenX);
}

TEST_F(EventDispatcherTest, RemovalByTargetTypeAndAllAndTheDisabledDispatcher)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // Held by references of the test, so that isRegistered can still be asked after the dispatcher
    // has let them go.
    engine::RefPtr<EventListenerCustom> onParent(custom("e", "parent"));
    engine::RefPtr<EventListenerCustom> onChild(custom("e", "child"));
    engine::RefPtr<EventListenerCustom> fixed(custom("e", "fixed"));
    dispatcher()->addEventListenerWithSceneGraphPriority(onParent.get(), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(onChild.get(), child);
    dispatcher()->addEventListenerWithFixedPriority(fixed.get(), 1);

    // A disabled dispatcher drops the event instead of keeping it: nothing is delivered once it is
    // enabled again.
    dispatcher()->setEnabled(false);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_TRUE(log.empty());
    dispatcher()->setEnabled(true);

    // Without the recursive flag only the parent's own listener goes, and the child's stays
    // registered.
    dispatcher()->removeEventListenersForTarget(parent);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(Log({"child:e", "fixed:e"}), log);

    // Paused recursively, the child stays silent; removed recursively, it is gone for good.
    log.clear();
    dispatcher()->pauseEventListenersForTarget(parent, true);
    dispatcher()->dispatchCustomEvent("e");
    dispatcher()->resumeEventListenersForTarget(parent, true);
    dispatcher()->removeEventListenersForTarget(parent, true);
    // Resuming after the removal must not bring the child's listener back. Both dispatches, the
    // one while paused and the one after this, therefore log only "fixed".
    dispatcher()->resumeEventListenersForTarget(parent, true);
    dispatcher()->dispatchCustomEvent("e");
    EXPECT_EQ(Log({"fixed:e", "fixed:e"}), log);
    EXPECT_FALSE(onChild->isRegistered());

    // The fixed listener is bound to no node, so removal by target left it alone; removal by type
    // reaches it.
    dispatcher()->removeEventListenersForType(EventListener::Type::CUSTOM);
    EXPECT_FALSE(fixed->isRegistered());

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](KeyCode, Event*) {};
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    // Taken before the removal, which may drop the last other reference to the listener.
    engine::RefPtr<EventListenerKeyboard> keptKeys(keys);
    dispatcher()->removeAllEventListeners();
    EXPECT_FALSE(keptKeys->isRegistered());
}

// A listener kind defined outside the events folder, the way a physics-contact listener is.
class ProbeListener : public EventListener {
public:
    static ProbeListener* create(std::string who) { return engine::createAutoreleased<ProbeListener>(std::move(who)); }
    bool init(std::string who)
    {
        _who = std::move(who);
        // "probe" is the id under which visitListeners finds these listeners. There is no
        // callback, since the visitor does the work itself.
        return EventListener::init(Type::PHYSICS_CONTACT, "probe", nullptr);
    }
    bool checkAvailable() override { return true; }
    ProbeListener* clone() override { return create(_who); }
    const std::string& who() const { return _who; }

private:
    std::string _who;
};

TEST_F(EventDispatcherTest, OtherListenerKindsAreVisitedInDispatchOrder)
{
    Scene* scene = runScene();
    Node* below = Node::create();
    Node* above = Node::create();
    Node* paused = Node::create();
    scene->addChild(below, 0);
    scene->addChild(above, 1);
    scene->addChild(paused, 2);
    dispatcher()->addEventListenerWithSceneGraphPriority(ProbeListener::create("below"), below);
    dispatcher()->addEventListenerWithSceneGraphPriority(ProbeListener::create("above"), above);
    dispatcher()->addEventListenerWithSceneGraphPriority(ProbeListener::create("paused"), paused);
    dispatcher()->addEventListenerWithFixedPriority(ProbeListener::create("last"), 10);
    // With priority -1 it would come first if being disabled did not keep it out.
    auto* disabled = ProbeListener::create("disabled");
    disabled->setEnabled(false);
    dispatcher()->addEventListenerWithFixedPriority(disabled, -1);
    paused->pause();

    // Logs each visited listener before asking whether to stop, so the one that stops the visit is
    // logged as well. The visitor returns true to go on and false to end, hence the negation.
    auto visitAll = [this](const std::function<bool(ProbeListener*)>& stop) {
        log.clear();
        dispatcher()->visitListeners("probe", [&](EventListener* l) {
            auto* probe = static_cast<ProbeListener*>(l);
            log.push_back(probe->who());
            return !stop(probe);
        });
    };
    visitAll([](ProbeListener*) { return false; });
    // The node with the higher z-order comes first, so "above" precedes "below", and fixed
    // priority 10 follows the nodes. The paused node would otherwise lead, being at z-order 2.
    EXPECT_EQ(Log({"above", "below", "last"}), log);

    // A visitor that removes the next listener's node and stops at "last".
    visitAll([&](ProbeListener* p) {
        // "below" is next in line at this moment. Its listener must be skipped, not visited from a
        // list made before the removal.
        if (p->who() == "above")
            below->removeFromParent();
        return p->who() == "last";
    });
    EXPECT_EQ(Log({"above", "last"}), log);
}

} // namespace
