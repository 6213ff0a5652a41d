/*
 * Checks which control events a ControlButton sends as a finger goes down, moves, lifts or is
 * cancelled, and which title and background it shows in each state. The fixture builds a button
 * from plain sized nodes and registers one Listener for eight event types, whose record the tests
 * compare with the expected sequence. Most tests call the touch handlers directly; the last sends
 * a finger through the dispatcher.
 */
#include <vector>

#include "UiTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/ControlButton.h"
#include "tests/support/EngineTest.h"

using engine::Control;
using engine::ControlButton;
using engine::Node;
using engine::Size;
using engine::Vec2;
using uitest::Finger;
using Ev = engine::Control::EventType;
using State = engine::Control::State;

namespace {

// A bare node with a size is enough to stand for a title or background. The middle anchor makes
// its position its centre, which the position checks rely on.
Node* part(float w, float h)
{
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return node;
}

// Keeps the events a button sends, through the selector form of registration.
class Listener : public engine::Ref {
public:
    void onEvent(engine::Ref*, Control::EventType event) { events.push_back(event); }
    std::vector<Ev> events;
};

class ControlButtonTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        normalTitle = part(80, 30);
        background = part(120, 50);
        // The button takes the 120 by 50 size of its background, the larger of the two nodes,
        // which gives the area noted below.
        button = ControlButton::create(normalTitle, background);
        button->setPosition(200, 100);  // covers (140, 75) to (260, 125)
        scene->addChild(button);
        // Created with new, so the fixture owns a reference and gives it up in TearDown.
        listener = new Listener();
        // Event types are bit flags, so one registration can cover several of them joined with |.
        Ev all = Ev::TOUCH_DOWN | Ev::DRAG_INSIDE | Ev::DRAG_OUTSIDE | Ev::DRAG_ENTER | Ev::DRAG_EXIT |
                 Ev::TOUCH_UP_INSIDE | Ev::TOUCH_UP_OUTSIDE | Ev::TOUCH_CANCEL;
        button->addTargetWithActionForControlEvents(listener, control_selector(Listener::onEvent), all);
    }
    void TearDown() override
    {
        listener->release();
        EngineTest::TearDown();
    }

    engine::Scene* scene = nullptr;
    Node* normalTitle = nullptr;
    Node* background = nullptr;
    ControlButton* button = nullptr;
    Listener* listener = nullptr;
};

// Each move sends one event chosen by where the finger was and where it is now: 210 stays inside,
// 400 crosses out, 410 stays outside, and (200, 110) crosses back in. A crossing sends only the
// enter or exit event, with no drag event beside it.
TEST_F(ControlButtonTest, SendsTheEventsOfAFingerGoingInAndOut)
{
    Finger finger;
    EXPECT_TRUE(button->onTouchBegan(finger.at(200, 100), nullptr));
    EXPECT_TRUE(button->isHighlighted());
    button->onTouchMoved(finger.at(210, 100), nullptr);
    button->onTouchMoved(finger.at(400, 100), nullptr);
    // The highlight goes as soon as the finger leaves, before it lifts.
    EXPECT_FALSE(button->isHighlighted());
    button->onTouchMoved(finger.at(410, 100), nullptr);
    button->onTouchMoved(finger.at(200, 110), nullptr);
    button->onTouchEnded(finger.touch(), nullptr);
    EXPECT_EQ(listener->events, (std::vector<Ev>{Ev::TOUCH_DOWN, Ev::DRAG_INSIDE, Ev::DRAG_EXIT, Ev::DRAG_OUTSIDE,
                                                  Ev::DRAG_ENTER, Ev::TOUCH_UP_INSIDE}));
    EXPECT_FALSE(button->isHighlighted());

    // (259, 124) is one point inside the far corner at (260, 125), while (300, 100) is well past
    // the right edge.
    struct Case {
        Vec2 liftAt;
        bool cancel;
        Ev last;
    } cases[] = {{Vec2(300, 100), false, Ev::TOUCH_UP_OUTSIDE},
                 {Vec2(259, 124), false, Ev::TOUCH_UP_INSIDE},
                 {Vec2(200, 100), true, Ev::TOUCH_CANCEL}};
    for (const Case& c : cases) {
        listener->events.clear();
        Finger f;
        ASSERT_TRUE(button->onTouchBegan(f.at(200, 100), nullptr));
        // The finger jumps without a move being reported, so the button has to judge inside or
        // outside from the position at the lift.
        f.at(c.liftAt.x, c.liftAt.y);
        if (c.cancel)
            button->onTouchCancelled(f.touch(), nullptr);
        else
            button->onTouchEnded(f.touch(), nullptr);
        // Just the touch down and the closing event, since no move was sent.
        ASSERT_EQ(listener->events.size(), 2u);
        EXPECT_EQ(listener->events.back(), c.last);
    }
}

TEST_F(ControlButtonTest, RefusesTouchesOutsideWhenDisabledOrHidden)
{
    Finger outside;
    // One point left of the button's edge at x = 140.
    EXPECT_FALSE(button->onTouchBegan(outside.at(139, 100), nullptr));
    button->setEnabled(false);
    EXPECT_EQ(button->getState(), State::DISABLED);
    Finger inside;
    EXPECT_FALSE(button->onTouchBegan(inside.at(200, 100), nullptr));
    button->setEnabled(true);
    // Hides the parent, not the button: a button under a hidden ancestor must refuse touches too.
    scene->setVisible(false);
    EXPECT_FALSE(button->onTouchBegan(inside.at(200, 100), nullptr));
    // A refused touch sends nothing, not even a cancel.
    EXPECT_TRUE(listener->events.empty());

    // A removed action is not run; a function works as well as a selector.
    scene->setVisible(true);
    // Takes away only the touch down registration; the listener still hears the other events, as
    // the single recorded event below shows.
    button->removeTargetWithActionForControlEvents(listener, control_selector(Listener::onEvent), Ev::TOUCH_DOWN);
    int ups = 0;
    // The comparison adds 1 only when the sender is this button, so ups also checks who sent the
    // event.
    button->addTargetWithActionForControlEvents([&](engine::Ref* sender, Ev) { ups += sender == button; },
                                                Ev::TOUCH_UP_INSIDE);
    ASSERT_TRUE(button->onTouchBegan(inside.at(200, 100), nullptr));
    button->onTouchEnded(inside.touch(), nullptr);
    EXPECT_EQ(listener->events, (std::vector<Ev>{Ev::TOUCH_UP_INSIDE}));
    EXPECT_EQ(ups, 1);
}

TEST_F(ControlButtonTest, ShowsTheNodesOfItsStateAndZoomsWhileHeld)
{
    Node* highlightedTitle = part(90, 30);
    Node* disabledBackground = part(120, 50);
    button->setTitleLabelForState(highlightedTitle, State::HIGH_LIGHTED);
    button->setBackgroundSpriteForState(disabledBackground, State::DISABLED);
    EXPECT_EQ(button->getContentSize(), Size(120, 50));
    // Centred in the button: half of 120 by 50.
    EXPECT_EQ(background->getPosition(), Vec2(60, 25));
    EXPECT_TRUE(normalTitle->isVisible());
    EXPECT_FALSE(highlightedTitle->isVisible());

    Finger finger;
    ASSERT_TRUE(button->onTouchBegan(finger.at(200, 100), nullptr));
    // The highlighted state has its own title but no background, so each part falls back to the
    // normal one separately.
    EXPECT_EQ(button->getTitleLabel(), highlightedTitle);
    EXPECT_TRUE(highlightedTitle->isVisible());
    EXPECT_FALSE(normalTitle->isVisible());
    EXPECT_EQ(button->getBackgroundSprite(), background) << "no highlighted background: the normal one";
    step(5);
    // The zoom scales the whole button, and it needs a few steps to get there.
    EXPECT_FLOAT_EQ(button->getScale(), ControlButton::ZOOM_SCALE_RATIO);
    button->onTouchEnded(finger.touch(), nullptr);
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    button->setZoomOnTouchDown(false);
    ASSERT_TRUE(button->onTouchBegan(finger.at(200, 100), nullptr));
    step(5);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    button->onTouchEnded(finger.touch(), nullptr);

    // Here the states are reversed: a disabled background exists and replaces the normal one.
    button->setEnabled(false);
    EXPECT_TRUE(disabledBackground->isVisible());
    EXPECT_FALSE(background->isVisible());

    button->setPreferredSize(Size(200, 60));
    EXPECT_EQ(button->getContentSize(), Size(200, 60));
    // The normal background is hidden at this moment, yet it is resized too, so it fits when its
    // state returns. The title moves to the new centre.
    EXPECT_EQ(background->getContentSize(), Size(200, 60));
    EXPECT_EQ(normalTitle->getPosition(), Vec2(100, 30));
}

} // namespace

namespace {

// The test registers no touch listener itself, so these events prove that the button on the scene
// receives touches on its own.
TEST_F(ControlButtonTest, HearsFingersFromTheDispatcher)
{
    engine::EventDispatcher* dispatcher = manager()->getEventDispatcher();
    dispatcher->handleTouchBegan(3, Vec2(200, 100));
    dispatcher->handleTouchMoved(3, Vec2(205, 100));
    dispatcher->handleTouchEnded(3, Vec2(205, 100));
    EXPECT_EQ(listener->events, (std::vector<Ev>{Ev::TOUCH_DOWN, Ev::DRAG_INSIDE, Ev::TOUCH_UP_INSIDE}));
}

} // namespace
