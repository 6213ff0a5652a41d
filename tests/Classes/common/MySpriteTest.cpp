/*
 * Drives picture buttons with simulated touches and frame steps to check when a touch becomes a
 * click and what the button shows meanwhile. The callback appends its sender to a vector, so the
 * size gives the number of clicks and the entry tells which object sent it. A click arrives a
 * short delay after the release, so a test must step past that delay before it reads the vector.
 * The last test does the same for a button wrapped in a SlashMySprite.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/MySprite.h"
#include "common/SlashMySprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// A 100 x 50 button whose lower-left corner stands at (100, 100) of the scene.
class MySpriteTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Four bytes for each of the 100 x 50 pixels, all 255: opaque white.
        const std::vector<uint8_t> pixels(100 * 50 * 4, 255);
        Texture* texture = Texture::createWithPixels(pixels.data(), 100, 50);
        // The buttons are created by this frame name, so it has to be in the cache first.
        SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 100, 50)),
                                                        "button.png");
        scene = runScene();
    }
    void TearDown() override
    {
        SpriteFrameCache::destroyInstance();
        EngineTest::TearDown();
    }

    MySprite* makeButton(EClickEffect effect = ClickEffectNone)
    {
        MySprite* button = MySprite::createWithSpriteFrameName(
            "button.png", [this](Ref* sender) { senders.push_back(sender); }, effect);
        // The position is the button's centre: 50 to each side and 25 up and down give x from 100
        // to 200 and y from 100 to 150.
        button->setPosition(150, 125);
        scene->addChild(button);
        step(); // on the stage, with its listener
        return button;
    }
    EventDispatcher* input() { return manager()->getEventDispatcher(); }
    void press(const Vec2& at) { input()->handleTouchBegan(1, at); }
    void move(const Vec2& to) { input()->handleTouchMoved(1, to); }
    void release(const Vec2& at) { input()->handleTouchEnded(1, at); }
    void tap(const Vec2& at) { press(at); release(at); }

    Scene* scene = nullptr;
    std::vector<Ref*> senders;
};

TEST_F(MySpriteTest, ReleaseInsideClicksOnceAfterTheDelay)
{
    MySprite* button = makeButton();
    tap(Vec2(150, 125));
    EXPECT_TRUE(senders.empty()); // not at the release itself
    // Two frames are about 0.033 s, short of the 0.05 s delay; the next two bring it to about
    // 0.067 s.
    step(2);
    EXPECT_TRUE(senders.empty());
    step(2);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], button);
    step(10);
    EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MySpriteTest, LeavingCancelsEvenWhenTheFingerComesBack)
{
    makeButton();
    press(Vec2(150, 125));
    // x = 300 is past the right edge at 200. Coming back inside does not bring the click back.
    move(Vec2(300, 125));
    move(Vec2(150, 125));
    release(Vec2(150, 125));
    // One point left of the button's edge at 100.
    tap(Vec2(99, 125)); // outside from the start
    step(10);
    EXPECT_TRUE(senders.empty());
}

TEST_F(MySpriteTest, VerticalDragCancelsOnlyWithoutSwallowing)
{
    struct Case {
        bool swallow;
        Vec2 to;
        bool clicks;
    };
    // Without swallowing, a vertical move of 5 points still clicks and one of 6 does not. With
    // swallowing, even 20 points are allowed, since y = 145 is still below the top edge at 150.
    const Case cases[] = {
        {false, Vec2(150, 130), true},  // 5 points
        {false, Vec2(150, 131), false}, // 6 points
        {false, Vec2(190, 125), true},  // sideways inside
        {true, Vec2(150, 145), true},   // swallowing: only leaving cancels
    };
    for (const Case& c : cases) {
        MySprite* button = makeButton();
        button->setIsSwallowTouch(c.swallow);
        // The vector is shared by the cases, so clicks of an earlier one must not count here.
        senders.clear();
        press(Vec2(150, 125));
        move(c.to);
        release(c.to);
        step(5);
        EXPECT_EQ(senders.size(), c.clicks ? 1u : 0u) << "swallow " << c.swallow << " to " << c.to.x << "," << c.to.y;
        // The next case puts its button in the same place, and this one would compete for its
        // touches.
        button->removeFromParent();
    }
}

TEST_F(MySpriteTest, DisabledHiddenOrCallbackLessButtonsLetTheTouchThrough)
{
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returns false, so it counts the touch without claiming it; the three taps below must each
    // get this far.
    listener->onTouchBegan = [&below](Touch*, Event*) { ++below; return false; };
    input()->addEventListenerWithFixedPriority(listener, 1);

    MySprite* button = makeButton();
    button->setEnabled(false);
    tap(Vec2(150, 125));
    button->setEnabled(true);
    button->setVisible(false);
    tap(Vec2(150, 125));
    button->setVisible(true);
    button->setCallback(nullptr);
    tap(Vec2(150, 125));
    step(5);
    EXPECT_EQ(below, 3);
    EXPECT_TRUE(senders.empty());
}

TEST_F(MySpriteTest, DisablingDuringTheDelayDropsTheClick)
{
    MySprite* button = makeButton();
    tap(Vec2(150, 125));
    // The release inside has already happened, but the callback has not run yet and must not run
    // now.
    button->setEnabled(false);
    step(5);
    EXPECT_TRUE(senders.empty());
}

TEST_F(MySpriteTest, PressFeedbackAndItsRestore)
{
    MySprite* grey = makeButton(ClickEffectGray);
    press(Vec2(150, 125));
    EXPECT_EQ(grey->getColor(), MySprite::kPressedGray);
    release(Vec2(150, 125));
    // The colour is back at once, with no frame in between.
    EXPECT_EQ(grey->getColor(), Color3B::WHITE);
    grey->removeFromParent();

    MySprite* shrink = makeButton(ClickEffectShrink);
    shrink->setScale(2.0f);
    press(Vec2(150, 125));
    step(4);
    // The pressed size is 95 percent of the button's own scale, 2.0 * 0.95 = 1.9, and not a fixed
    // 0.95.
    EXPECT_FLOAT_EQ(shrink->getScale(), 1.9f);
    move(Vec2(400, 400)); // leaving restores the saved scale
    step(4);
    EXPECT_FLOAT_EQ(shrink->getScale(), 2.0f);
}

TEST_F(MySpriteTest, ShortFormPrefersTheFrameAndRefusesAnEmptyName)
{
    MySprite* framed = zem_CreateMySprite("button.png", [](Ref*) {});
    ASSERT_NE(framed, nullptr);
    EXPECT_EQ(framed->getName(), "button.png");
    EXPECT_EQ(framed->getContentSize(), Size(100, 50));
    EXPECT_EQ(framed->getClickEffect(), ClickEffectGray);
    EXPECT_EQ(zem_CreateMySprite("", [](Ref*) {}), nullptr);

    // Unlike the refused name above, a missing picture file still gives a button, though one
    // without size.
    MySprite* missing = MySprite::create("img/no_such_button.png", [](Ref*) {}, ClickEffectNone);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
}

} // namespace

namespace {

TEST_F(MySpriteTest, SlashButtonClicksThroughItsCircle)
{
    SlashMySprite* round = SlashMySprite::createWithSpriteFrameName("button.png", [this](Ref* s) { senders.push_back(s); });
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getContentSize(), Size(100, 50));
    EXPECT_EQ(round->getButton()->getPosition(), Vec2(50, 25));
    // With the anchor in the lower-left corner, the button's centre (50, 25) comes to (350, 325)
    // in the scene, where the tap goes.
    round->setAnchorPoint(Vec2(0, 0));
    round->setPosition(300, 300);
    scene->addChild(round);
    step();
    tap(Vec2(350, 325));
    step(5);
    ASSERT_EQ(senders.size(), 1u);
    // The callback receives the inner button, not the wrapper around it.
    EXPECT_EQ(senders[0], round->getButton());
}

} // namespace
