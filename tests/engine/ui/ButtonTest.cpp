/*
 * Drives a Button with simulated fingers and checks its clicks, touch events, images, zoom and
 * title. Most tests call the button's touch handlers directly, while the swallowing test sends
 * touches through the event dispatcher to see who else hears them. The fixture puts one button on
 * a running scene and registers two listeners that record into clicks and events, which the tests
 * compare and reset between cases. Every press follows the same order: began, any moves, then
 * ended or cancelled.
 */
#include <SDL.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineTest.h"

using engine::Button;
using engine::Size;
using engine::Vec2;
using engine::Widget;
using uitest::Finger;
using Touch = Widget::TouchEventType;

namespace {

class ButtonTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = runScene();
        button = Button::create();
        button->setContentSize(Size(100, 40));
        button->setPosition(200, 100);  // centred: covers (150, 80) to (250, 120)
        button->setTag(7);
        scene->addChild(button);
        // Both listeners write into the fixture, and the tag check proves that the sender handed
        // over is this button.
        button->addClickEventListener([this](engine::Ref* sender) {
            EXPECT_EQ(static_cast<engine::Node*>(sender)->getTag(), 7);
            ++clicks;
        });
        button->addTouchEventListener([this](engine::Ref*, Touch type) { events.push_back(type); });
    }

    engine::Scene* scene = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    // Events in the order they arrive; it grows until a test clears it, so front() and back() are
    // only meaningful per press after a clear.
    std::vector<Touch> events;
};

TEST_F(ButtonTest, ClicksOnAReleaseInsideOnly)
{
    EXPECT_EQ(button->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_TRUE(button->isTouchEnabled());
    // The edge case presses on one corner and lifts on the opposite one, so the borders of the
    // touch area count as inside.
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        bool click;
        Touch last;
    } cases[] = {
        {"tap", {Vec2(200, 100), Vec2(200, 100)}, true, Touch::ENDED},
        {"lift outside", {Vec2(200, 100), Vec2(300, 100), Vec2(300, 100)}, false, Touch::CANCELED},
        {"out and back", {Vec2(200, 100), Vec2(300, 100), Vec2(240, 110), Vec2(240, 110)}, true, Touch::ENDED},
        {"edge", {Vec2(150, 80), Vec2(250, 120)}, true, Touch::ENDED},
    };
    for (const Case& c : cases) {
        clicks = 0;
        events.clear();
        Finger finger;
        ASSERT_TRUE(button->onTouchBegan(finger.at(c.path.front().x, c.path.front().y), nullptr)) << c.name;
        EXPECT_TRUE(button->isHighlighted());
        // Stops before the last point, which is the lift. A tap has two points and makes no move;
        // "out and back" has four and moves at indexes 1 and 2.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            button->onTouchMoved(finger.at(c.path[i].x, c.path[i].y), nullptr);
        button->onTouchEnded(finger.at(c.path.back().x, c.path.back().y), nullptr);
        EXPECT_EQ(clicks, c.click ? 1 : 0) << c.name;
        EXPECT_EQ(events.front(), Touch::BEGAN) << c.name;
        EXPECT_EQ(events.back(), c.last) << c.name;
        EXPECT_FALSE(button->isHighlighted());
    }

    // Reset once here so that the final count of 0 covers the cancelled press and all three
    // refused ones.
    clicks = 0;
    Finger cancelled;
    ASSERT_TRUE(button->onTouchBegan(cancelled.at(200, 100), nullptr));
    // The finger is still over the button, where a normal release would click; cancelling must
    // not.
    button->onTouchCancelled(cancelled.touch(), nullptr);
    EXPECT_EQ(events.back(), Touch::CANCELED);

    Finger outside;
    // One point left of the button's edge at x = 150.
    EXPECT_FALSE(button->onTouchBegan(outside.at(149, 100), nullptr));
    button->setEnabled(false);
    EXPECT_FALSE(button->isBright());
    EXPECT_FALSE(button->onTouchBegan(outside.at(200, 100), nullptr));
    // Enabled again first, so that being hidden is the only reason left for the next refusal.
    button->setEnabled(true);
    button->setVisible(false);
    EXPECT_FALSE(button->onTouchBegan(outside.at(200, 100), nullptr));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, SwallowsItsTouchFromWhatLiesBeneath)
{
    int beneath = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it: the incremented counter is above zero, so the result is
    // true.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++beneath > 0; };
    // Bound to the scene, the button's parent, so the button on top is asked first and can keep a
    // touch from reaching this listener.
    manager()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
    engine::EventDispatcher* dispatcher = manager()->getEventDispatcher();

    dispatcher->handleTouchBegan(0, Vec2(200, 100));
    dispatcher->handleTouchEnded(0, Vec2(200, 100));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(beneath, 0);

    dispatcher->handleTouchBegan(1, Vec2(20, 20));
    dispatcher->handleTouchEnded(1, Vec2(20, 20));
    EXPECT_EQ(beneath, 1) << "a touch beside the button passes";

    // Without swallowing, one touch serves both: the button clicks a second time and the listener
    // beneath also counts it.
    button->setSwallowTouches(false);
    dispatcher->handleTouchBegan(2, Vec2(200, 100));
    dispatcher->handleTouchEnded(2, Vec2(200, 100));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(beneath, 2);

    // With touch off the button ignores a finger right on it, and clicks stays at 2.
    button->setTouchEnabled(false);
    dispatcher->handleTouchBegan(3, Vec2(200, 100));
    dispatcher->handleTouchEnded(3, Vec2(200, 100));
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ZoomsItsImagesWhilePressed)
{
    button->setPressedActionEnabled(true);
    Finger finger;
    ASSERT_TRUE(button->onTouchBegan(finger.at(200, 100), nullptr));
    // The zoom runs over time, so the scene has to advance before the scale is read.
    step(5);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.0f + Button::DEFAULT_ZOOM_SCALE);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f) << "the touch area keeps its size";
    button->onTouchEnded(finger.touch(), nullptr);
    step(5);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.0f);

    // The same press with the option off must leave the image at its normal scale.
    button->setPressedActionEnabled(false);
    ASSERT_TRUE(button->onTouchBegan(finger.at(200, 100), nullptr));
    step(5);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.0f);
    button->onTouchEnded(finger.touch(), nullptr);
}

// Images for the button, made in memory and cached under file-like names.
void cacheImage(const std::string& name, int w, int h)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xffffffffu);
    engine::Image image;
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(image.initWithSurface(surface));
    ASSERT_NE(engine::TextureCache::getInstance()->addImage(&image, name), nullptr);
}

TEST_F(ButtonTest, ShowsTheImageOfItsState)
{
    cacheImage("ui_test/normal.png", 120, 44);
    cacheImage("ui_test/pressed.png", 120, 44);
    cacheImage("ui_test/sheet.png", 64, 64);
    // Finds the texture cached under this name just above; no such file has to exist on disk.
    engine::Texture* sheet = engine::TextureCache::getInstance()->addImage("ui_test/sheet.png");
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(sheet, engine::Rect(0, 0, 30, 20)), "ui_test_disabled.png");

    Button* b = Button::create("ui_test/normal.png", "ui_test/pressed.png");
    ASSERT_NE(b, nullptr);
    scene->addChild(b);
    // The button takes the size of its normal image, 120 by 44, and centres the image at half of
    // that.
    EXPECT_EQ(b->getContentSize(), Size(120, 44));
    EXPECT_EQ(b->getRendererNormal()->getPosition(), Vec2(60, 22));
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    EXPECT_FALSE(b->getRendererClicked()->isVisible());

    b->setPosition(300, 300);
    Finger finger;
    ASSERT_TRUE(b->onTouchBegan(finger.at(300, 300), nullptr));
    EXPECT_TRUE(b->getRendererClicked()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    // Lifting the finger puts the normal image back.
    b->onTouchEnded(finger.touch(), nullptr);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());

    // No disabled image: the normal one stands in; a frame from the cache serves once loaded.
    b->setEnabled(false);
    EXPECT_TRUE(b->getRendererNormal()->isVisible());
    // Loaded while the button is already disabled, so the new image has to replace the normal one
    // at once.
    EXPECT_TRUE(b->loadTextureDisabled("ui_test_disabled.png", Widget::TextureResType::PLIST));
    EXPECT_TRUE(b->getRendererDisabled()->isVisible());
    EXPECT_FALSE(b->getRendererNormal()->isVisible());
    // The size comes from the frame's 30 by 20 rectangle, not from the 64 by 64 sheet.
    EXPECT_EQ(b->getRendererDisabled()->getContentSize(), Size(30, 20));
    // Only the brightness changes here, the button is still disabled: the image shown follows
    // bright.
    b->setBright(true);
    EXPECT_TRUE(b->getRendererNormal()->isVisible()) << "bright again looks normal";

    // Missing images leave empty sprites and a usable button.
    Button* missing = Button::create("ui_test/none.png", "", "", Widget::TextureResType::LOCAL);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size(0, 0));
    EXPECT_FALSE(missing->loadTexturePressed("no_such_frame.png", Widget::TextureResType::PLIST));
    EXPECT_EQ(missing->getVirtualRendererSize(), Size(0, 0));
}

} // namespace

namespace {

TEST_F(ButtonTest, AFingerHeldWhileLeavingTheStageIsForgotten)
{
    Finger held;
    ASSERT_TRUE(button->onTouchBegan(held.at(200, 100), nullptr));
    // Removal drops the parent's hold on the button, so this extra reference keeps it alive until
    // the scene has it again; the release below balances it.
    button->retain();
    button->removeFromParent();
    EXPECT_FALSE(button->isHighlighted());
    scene->addChild(button);
    button->release();
    Finger next(1);
    EXPECT_TRUE(button->onTouchBegan(next.at(200, 100), nullptr)) << "the button takes fingers again";
    button->onTouchEnded(next.touch(), nullptr);
    // The press cut short by the removal adds no click, so the one counted belongs to the second
    // finger.
    EXPECT_EQ(clicks, 1);
}

} // namespace

namespace {

TEST_F(ButtonTest, CarriesATitleCentredOnIt)
{
    EXPECT_EQ(button->getTitleRenderer(), nullptr);
    // Size and colour are set while no label exists yet; the button has to remember them and apply
    // them once text creates the label.
    button->setTitleFontSize(20);
    button->setTitleColor(engine::Color3B(10, 20, 30));
    button->setTitleText("OK");
    engine::Label* title = button->getTitleRenderer();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "OK");
    // Half of the button's 100 by 40 size.
    EXPECT_EQ(title->getPosition(), Vec2(50, 20));
    EXPECT_EQ(title->getTextColor(), engine::Color4B(10, 20, 30, 255));
    EXPECT_FLOAT_EQ(title->getSystemFontSize(), 20.0f);
    EXPECT_GT(title->getContentSize().width, 0.0f);

    button->setTitleText("Cancel");
    // New text goes into the existing label, so pointers to it and its style stay valid.
    EXPECT_EQ(button->getTitleRenderer(), title);
    EXPECT_EQ(title->getString(), "Cancel");

    button->setPressedActionEnabled(true);
    Finger finger;
    ASSERT_TRUE(button->onTouchBegan(finger.at(200, 100), nullptr));
    step(5);
    EXPECT_FLOAT_EQ(title->getScale(), 1.0f + Button::DEFAULT_ZOOM_SCALE) << "the title grows with the images";
    button->onTouchEnded(finger.touch(), nullptr);
}

} // namespace
