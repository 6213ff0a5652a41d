/*
 * Checks how the notification centre picks, orders and calls observers, including when the list of
 * observers changes in the middle of a post. Observers made through the fixture append their key
 * and name to one log, and tests compare the whole log, so an extra, missing or misplaced call
 * fails. The centre is a singleton that teardown destroys, so registrations do not carry over into
 * the next test.
 */
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using engine::NotificationCenter;
using engine::Ref;

namespace {

using Log = std::vector<std::string>;

class NotificationCenterTest : public enginetest::EngineTest {
protected:
    void TearDown() override
    {
        NotificationCenter::destroyInstance();
        EngineTest::TearDown();
    }
    NotificationCenter* center() const { return NotificationCenter::getInstance(); }

    // Observers keyed by the address of an int, the way a non-Ref owner registers.
    void observe(const int* key, const std::string& name, Ref* object = nullptr)
    {
        center()->addObserver(const_cast<int*>(key),
                              [this, key, name](Ref*) { log.push_back(std::to_string(*key) + ":" + name); }, name,
                              object);
    }

    Log log;
    int one = 1, two = 2, three = 3;
};

class Label : public engine::Node {
public:
    CREATE_FUNC(Label)
    void onLanguage(Ref* sender)
    {
        ++calls;
        lastSender = sender;
    }
    int calls = 0;
    Ref* lastSender = nullptr;
};

TEST_F(NotificationCenterTest, PostsReachObserversInRegistrationOrderAndFilterByObject)
{
    engine::Node* sender = engine::Node::create();
    engine::Node* stranger = engine::Node::create();
    observe(&two, "sync");
    observe(&one, "sync", sender);  // hears only posts of `sender`
    observe(&three, "sync");
    observe(&three, "sync");  // the same target and name again: still one observer
    observe(&one, "other");

    center()->postNotification("sync");
    center()->postNotification("sync", stranger);
    center()->postNotification("sync", sender);
    // The first two posts skip observer 1, because neither null nor `stranger` is its object,
    // giving 2, 3 twice. The third matches, and 1 is heard between 2 and 3, the place where it
    // registered.
    EXPECT_EQ(Log({"2:sync", "3:sync", "2:sync", "3:sync", "2:sync", "1:sync", "3:sync"}), log);

    log.clear();
    center()->removeObserver(&three, "sync");
    // Two registrations go: "sync" bound to `sender`, and "other".
    EXPECT_EQ(2, center()->removeAllObservers(&one));
    center()->postNotification("sync", sender);
    center()->postNotification("other");
    EXPECT_EQ(Log({"2:sync"}), log);
}

TEST_F(NotificationCenterTest, SelectorObserversGetThePostedObject)
{
    Label* label = Label::create();
    center()->addObserver(label, callfuncO_selector(Label::onLanguage), "notify_language");
    center()->postNotification("notify_language", label);
    center()->removeObserver(label, "notify_language");
    center()->postNotification("notify_language");
    // The second post comes after the removal, so it neither raises the count nor overwrites
    // `lastSender` with null.
    EXPECT_EQ(1, label->calls);
    EXPECT_EQ(label, label->lastSender);
}

TEST_F(NotificationCenterTest, ObserversMayChangeWhileBeingNotified)
{
    // The first observer removes itself and the third, and adds a fourth.
    center()->addObserver(&one, [this](Ref*) {
        log.push_back("1");
        center()->removeObserver(&one, "n");
        center()->removeAllObservers(&three);
        observe(&two, "later");
        // The old "n" entry of `three` must be removed first, since adding the same target and
        // name twice keeps one observer.
        center()->addObserver(&three, [this](Ref*) { log.push_back("new3"); }, "n");
    }, "n");
    observe(&two, "n");
    observe(&three, "n");

    center()->postNotification("n");
    // The third observer was removed before its turn, and its replacement waits for the next post.
    EXPECT_EQ(Log({"1", "2:n"}), log);
    log.clear();
    center()->postNotification("n");
    EXPECT_EQ(Log({"2:n", "new3"}), log);
}

TEST_F(NotificationCenterTest, AnObserverDestroyedDuringAPostIsNotCalled)
{
    // Made with new so that the test owns the reference which the callback releases.
    Label* doomed = new Label();
    center()->addObserver(&one, [&](Ref*) {
        center()->removeAllObservers(doomed);
        doomed->release();
    }, "n");
    center()->addObserver(doomed, callfuncO_selector(Label::onLanguage), "n");
    center()->postNotification("n");  // ASan catches a call into the freed label
    SUCCEED();
}

} // namespace
