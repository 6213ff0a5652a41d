/*
 * Drives touchable sprites with dispatcher events and checks the scale, frame, callbacks and grey
 * look that follow. A press runs the begin callback and changes the look, and a release restores
 * it, but the click is reported only if the touch did not turn into a drag. Most tests use place,
 * which counts begins and clicks in the fixture, so the counts add up over all sprites placed in
 * one test.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "gui/zemUISpriteEx.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;

namespace {

// A 100 x 100 touchable sprite whose lower-left corner stands at (100, 100).
class zemUISpriteExTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        addFrame("ball.png", 100, 100);
        addFrame("ball_down.png", 100, 100);
        scene = runScene();
    }
    zemUISpriteEx* place(zemUISpriteEx* sprite)
    {
        sprite->setPosition(150, 150);
        sprite->setBeginTouchCallback(CallFunc::create([this] { ++begins; }));
        sprite->setEndTouchCallback(CallFunc::create([this] { ++clicks; }));
        scene->addChild(sprite);
        step();
        return sprite;
    }
    EventDispatcher* input() { return manager()->getEventDispatcher(); }

    Scene* scene = nullptr;
    int begins = 0;
    int clicks = 0;
};

TEST_F(zemUISpriteExTest, PressScalesUpAndReleaseAnywhereScalesBack)
{
    zemUISpriteEx* ball = place(zemUISpriteEx::create("ball.png"));
    ball->setScale(2.0f);
    input()->handleTouchBegan(1, Vec2(150, 150));
    EXPECT_EQ(begins, 1);
    step(10);
    // The press enlarges the sprite by a tenth of its own scale, 2.0 * 1.1 = 2.2, and the release
    // has to return to 2.0, not to 1.0.
    EXPECT_FLOAT_EQ(ball->getScale(), 2.2f);
    input()->handleTouchMoved(1, Vec2(400, 400)); // a long move: a drag
    input()->handleTouchEnded(1, Vec2(400, 400));
    step(10);
    EXPECT_FLOAT_EQ(ball->getScale(), 2.0f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(zemUISpriteExTest, OneLongMoveMakesADragManyShortOnesDoNot)
{
    place(zemUISpriteEx::create("ball.png"));
    input()->handleTouchBegan(1, Vec2(110, 150));
    // The moves reach 139, 168 and 197, so the finger travels 87 points but never more than 29 in
    // one event. The end is still inside the sprite, which spans 100 to 200, so the click counts.
    for (int i = 1; i <= 3; ++i)
        input()->handleTouchMoved(1, Vec2(110.0f + 29 * i, 150));
    input()->handleTouchEnded(1, Vec2(197, 150));
    EXPECT_EQ(clicks, 1);

    input()->handleTouchBegan(2, Vec2(110, 150));
    input()->handleTouchMoved(2, Vec2(141, 150)); // 31 points in one event
    // Coming back to within 40 points of the start does not undo the drag; the mark lasts until
    // the touch ends.
    input()->handleTouchMoved(2, Vec2(150, 150));
    input()->handleTouchEnded(2, Vec2(150, 150));
    EXPECT_EQ(clicks, 1);
}

TEST_F(zemUISpriteExTest, TouchRectangleExtensionWidensTheHits)
{
    zemUISpriteEx* ball = place(zemUISpriteEx::create("ball.png"));
    ball->setTouchRectAppend(Rect(10, 10, 10, 10));
    // Both points lie five points outside the 100 to 200 body, one at each corner, so they hit
    // only through the extension.
    const Vec2 hits[] = {Vec2(95, 95), Vec2(205, 205)};
    for (const Vec2& at : hits) {
        input()->handleTouchBegan(1, at);
        input()->handleTouchEnded(1, at);
    }
    input()->handleTouchBegan(1, Vec2(85, 150)); // beyond the extension: not claimed
    // The release is over the ball, but a touch that was not claimed at its start cannot click, so
    // both counts stay at 2.
    input()->handleTouchEnded(1, Vec2(150, 150));
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(zemUISpriteExTest, PressedFrameAndTheNormalFrameOnRelease)
{
    zemUISpriteEx* ball = place(zemUISpriteEx::create("ball.png", "ball_down.png"));
    SpriteFrame* normal = SpriteFrameCache::getInstance()->getSpriteFrameByName("ball.png");
    SpriteFrame* down = SpriteFrameCache::getInstance()->getSpriteFrameByName("ball_down.png");
    input()->handleTouchBegan(1, Vec2(150, 150));
    EXPECT_TRUE(ball->isFrameDisplayed(down));
    input()->handleTouchEnded(1, Vec2(150, 150));
    EXPECT_TRUE(ball->isFrameDisplayed(normal));

    // Without a normal frame name nothing restores the picture.
    zemUISpriteEx* plain = place(zemUISpriteEx::createWithSpriteFrame(normal));
    // place has put this sprite on top of the ball at (150, 150), so it moves away to get touches
    // of its own.
    plain->setPosition(400, 400);
    plain->setDownSpriteFrame("ball_down.png");
    input()->handleTouchBegan(1, Vec2(400, 400));
    input()->handleTouchEnded(1, Vec2(400, 400));
    EXPECT_TRUE(plain->isFrameDisplayed(down));
}

TEST_F(zemUISpriteExTest, HiddenOrModelessSpritesIgnoreTouches)
{
    zemUISpriteEx* ball = place(zemUISpriteEx::create("ball.png"));
    ball->setVisible(false);
    input()->handleTouchBegan(1, Vec2(150, 150));
    input()->handleTouchEnded(1, Vec2(150, 150));
    // The ball can be touched again from here on, but the next touch at (400, 150) is outside its
    // 100 to 200 range.
    ball->setVisible(true);

    zemUISpriteEx* none = zemUISpriteEx::create("ball.png");
    // With this mode value the sprite handles no touches at all, although it is visible and has a
    // callback.
    none->setTouchMode(static_cast<zemUISpriteEx::TouchType>(2));
    none->setPosition(400, 150);
    none->setEndTouchCallback(CallFunc::create([this] { ++clicks; }));
    scene->addChild(none);
    step();
    input()->handleTouchBegan(2, Vec2(400, 150));
    input()->handleTouchEnded(2, Vec2(400, 150));
    EXPECT_EQ(begins + clicks, 0);
}

TEST_F(zemUISpriteExTest, TextSpriteTakesItsLabelsSize)
{
    zemUISpriteEx* text = zemUISpriteEx::createWithString("Play");
    ASSERT_NE(text->getStringLabel(), nullptr);
    EXPECT_EQ(text->getContentSize(), text->getStringLabel()->getContentSize());
    // Rules out that the sizes above are equal only because both are zero.
    EXPECT_GT(text->getContentSize().width, 0);
    EXPECT_EQ(text->getStringLabel()->getPosition(),
              Vec2(text->getContentSize().width / 2, text->getContentSize().height / 2));
    text->setString("Play again");
    EXPECT_EQ(text->getStringLabel()->getString(), "Play again");
}

TEST_F(zemUISpriteExTest, GreyLookIsAGreyCopyAndTurnsBackToTheNormalFrame)
{
    SpriteFrame* normal = SpriteFrameCache::getInstance()->getSpriteFrameByName("ball.png");
    zemUISpriteEx* ball = place(zemUISpriteEx::create("ball.png"));
    ball->setEnableGray(true, false);
    EXPECT_TRUE(ball->isGray());
    ASSERT_NE(ball->getTexture(), nullptr);
    // The grey picture is a texture of its own, so other sprites that share the normal frame keep
    // their colours.
    EXPECT_NE(ball->getTexture(), normal->getTexture());
    EXPECT_EQ(ball->getContentSize(), Size(100, 100));
    step(2); // the copy outlives the frame that made it
    // Turning grey off goes back to the cached normal frame itself, not to a recoloured copy.
    ball->setEnableGray(false, false);
    EXPECT_TRUE(ball->isFrameDisplayed(normal));
}

} // namespace
