/*
 * Checks the appwall button against frames that the tests put in the cache themselves: whether it
 * can be created, how its animation is shared through the animation cache, and what a click sends
 * to the Java side. The fixture notes the Java calls as text in calls, so a click is judged by the
 * order of those strings. Both caches are singletons, so TearDown() destroys them to keep one
 * test's frames out of the next.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "myad/AppwallButton.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

class AppwallButtonTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // An animation left in the cache would be reused by create() and hide how many frames this
        // test supplied, so it is dropped before the test as well as after it.
        engine::AnimationCache::destroyInstance();
        recordVoid<>("cn/quendrix/toolkit/FunctionLibrary", "showAppWall", "()V");
        recordVoid<std::string>("cn/quendrix/toolkit/FunctionLibrary", "doEventByName", "(Ljava/lang/String;)V");
    }
    void TearDown() override
    {
        engine::AnimationCache::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        PlatformFixture::TearDown();
    }
    // Frames 0 to count - 1 of the animation, in the frame cache.
    void addFrames(int count)
    {
        // 8 x 8 pixels of four bytes each make 256 bytes; the frames share one texture, as the
        // tests count frames and do not look at pixels.
        const std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        engine::Texture* texture = engine::Texture::createWithPixels(pixels.data(), 8, 8);
        char name[64];
        for (int i = 0; i < count; ++i) {
            // The name comes from the button's own format, so index 5 gives the mobvista_00005.png
            // that a test removes later.
            std::snprintf(name, sizeof(name), AppwallButton::kFrameFormat, i);
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8)), name);
        }
    }
};

TEST_F(AppwallButtonTest, WithoutItsFirstFrameThereIsNoButton) { EXPECT_EQ(AppwallButton::create(), nullptr); }

TEST_F(AppwallButtonTest, TheAnimationEndsAtTheFirstMissingFrameAndIsBuiltOnce)
{
    addFrames(10);
    engine::Scene* scene = runScene();
    AppwallButton* first = AppwallButton::create();
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(AppwallButton::kAnimationName);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getFrames().size(), 10u);

    // With frame 5 gone, a rebuilt animation would end after frames 0 to 4, so a count of 10 below
    // means the cached one was reused.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName("mobivista/mobvista_00005.png");
    AppwallButton* second = AppwallButton::create();
    scene->addChild(second);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation(AppwallButton::kAnimationName), animation);
    EXPECT_EQ(animation->getFrames().size(), 10u);  // the cached one, not fetched again
}

TEST_F(AppwallButtonTest, AClickShowsTheWallSendsTheNamedEventAndHides)
{
    addFrames(1);
    engine::Scene* scene = runScene();
    AppwallButton* button = AppwallButton::create();
    ASSERT_NE(button, nullptr);
    scene->addChild(button);
    button->setName("appwall_home");
    button->onButtonClicked(button);
    AppwallButton* unnamed = AppwallButton::create();
    scene->addChild(unnamed);
    unnamed->onButtonClicked(unnamed);
    // A click gives two calls, the wall first and then the event carrying the node's name; a
    // button without a name still sends its event.
    EXPECT_EQ(calls, (std::vector<std::string>{"showAppWall()", "doEventByName(\"appwall_home\")", "showAppWall()",
                                               "doEventByName(\"\")"}));
    EXPECT_FALSE(button->isVisible());
}

} // namespace
