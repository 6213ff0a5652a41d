/*
 * Pins down how the ring game's layers are placed, how a background picture is swapped, and how
 * background and foreground events travel down a scene. The tests build layers directly and read
 * their state straight back, without stepping frames. Positions are measured from the window size
 * held by the fixture's manager.
 */
#include <gtest/gtest.h>

#include "LittleGames/huan/BackgroundLayer.h"
#include "LittleGames/huan/BasicLayer.h"
#include "LittleGames/huan/BasicScene.h"
#include "app/GameConfig.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;

class RingLayersTest : public ringtest::RingFixture {};

TEST_F(RingLayersTest, TwoTransparentLayersLieUnderTheContentOneCentredAt320By480)
{
    struct Case {
        engine::Size window;
        Vec2 corner;
    };
    // The corner is half the window minus half of 320 by 480: 720/2 - 160 = 200 and 1280/2 - 240 =
    // 400. The second window is smaller than the content, giving 300/2 - 160 = -10 and 400/2 - 240
    // = -40, so a negative corner is valid and must not be clamped.
    const Case cases[] = {{{720, 1280}, {200, 400}}, {{300, 400}, {-10, -40}}};
    for (const Case& c : cases) {
        manager()->setWinSize(c.window);
        BasicLayer* layer = BasicLayer::create();
        ASSERT_NE(layer, nullptr);
        BackgroundLayer* back = layer->getBackgroundLayer();
        BackgroundLayer* resolution = layer->getResolutionLayer();
        ASSERT_NE(back, nullptr);
        ASSERT_NE(resolution, nullptr);
        EXPECT_EQ(back->getParent(), layer);
        EXPECT_EQ(back->getLocalZOrder(), -2);
        EXPECT_EQ(back->getOpacity(), 0);
        EXPECT_EQ(back->getContentSize(), c.window);
        EXPECT_EQ(resolution->getLocalZOrder(), -1);
        EXPECT_EQ(resolution->getOpacity(), 0);
        EXPECT_EQ(resolution->getColor(), engine::Color3B(100, 100, 100));
        EXPECT_EQ(resolution->getContentSize(), engine::Size(320, 480));
        EXPECT_EQ(resolution->getPosition(), c.corner);
    }
}

TEST_F(RingLayersTest, ABackgroundPictureHangsFromTheTopRightAndAnUnknownNameKeepsIt)
{
    BackgroundLayer* layer = BackgroundLayer::create();
    layer->setBgSpriteScale(3.0f);  // no picture yet: nothing to scale
    EXPECT_EQ(layer->getBgSprite(), nullptr);

    layer->setBgSprite("#youxijiemian_4.png");
    engine::Sprite* picture = layer->getBgSprite();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getParent(), layer);
    EXPECT_EQ(picture->getLocalZOrder(), BackgroundLayer::BG_SPRITE_Z_ORDER);
    // With the anchor at its own top right corner and the position at 720 by 1280, a picture of
    // another size still meets that corner of the window and differs only at the left and bottom.
    EXPECT_EQ(picture->getAnchorPoint(), Vec2(1, 1));
    EXPECT_EQ(picture->getPosition(), Vec2(720, 1280));

    const engine::Size size = picture->getContentSize();
    // A scale set by hand shows what the failed lookup below still does: sprite and size stay, but
    // the configured scale replaces the 2.
    picture->setScale(2.0f);
    layer->setBgSprite("no such picture anywhere.png");
    EXPECT_EQ(layer->getBgSprite(), picture);
    EXPECT_EQ(picture->getContentSize(), size);
    EXPECT_EQ(picture->getScale(), GameConfig::getInstance()->getBgScale()) << "the scale is applied anyway";

    layer->setColor4B(engine::Color4B(10, 20, 30, 40));
    EXPECT_EQ(layer->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 40);
}

// Records the hooks it hears.
class HookLayer : public BasicLayer {
public:
    CREATE_FUNC(HookLayer);
    void onEnterBackground() override { ++background; }
    void onWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

// The scene passes a hook to its ring layers, and each of them passes it on to ring layers among
// its own children, so nested hears it through top. A ring layer put under a plain node is cut off
// from both hooks.
TEST_F(RingLayersTest, TheSceneHooksReachRingLayersThroughRingLayersOnly)
{
    BasicScene* basic = BasicScene::create();
    HookLayer* top = HookLayer::create();
    HookLayer* nested = HookLayer::create();
    HookLayer* hidden = HookLayer::create();
    engine::Node* plain = engine::Node::create();
    basic->addChild(top);
    top->addChild(nested);
    basic->addChild(plain);
    plain->addChild(hidden);

    basic->onEnterBackground();
    basic->onWillEnterForeground();
    EXPECT_EQ(top->background, 1);
    EXPECT_EQ(nested->background, 1);
    EXPECT_EQ(nested->foreground, 1);
    EXPECT_EQ(hidden->background, 0) << "a plain node is not walked";
}

} // namespace
