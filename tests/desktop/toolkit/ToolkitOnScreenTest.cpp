#include <gtest/gtest.h>

#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/toolkit/RewardedAdsLibrary.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Harness.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "tests/engine/files/TempFolder.h"

namespace {

// The placeholders as a player meets them: drawn in a real (off-screen) window and tapped.
class ToolkitOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registrations and stored values live in process-wide objects, so those of an earlier
        // test are cleared before the engine boots.
        engine::JniHelper::unregisterAll();
        engine::KeyValueStore::destroyInstance();
        ASSERT_TRUE(harness.bootWithoutApplication());
        engine::FileUtils::getInstance()->setWritablePath(folder.path());
        engine::SceneManager::getInstance()->runWithScene(engine::Scene::create());
        harness.step();
        ToolkitStandIns::registerAll();
    }
    void TearDown() override
    {
        // The delegate outlives the test, while the callbacks refer to local variables of it, so
        // they are removed here.
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        CAdsDelegate::getInstance()->m_canceledCallback = nullptr;
        engine::JniHelper::stopJavaThread();
        engine::JniHelper::unregisterAll();
        engine::KeyValueStore::destroyInstance();
    }
    void settle(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // The thread is drained before the frame, so what it has handed over can be picked up
            // in that same frame.
            engine::JniHelper::waitForJavaThread();
            harness.step();
        }
    }

    enginetest::TempFolder folder;
    engine::Harness harness;
};

TEST_F(ToolkitOnScreenTest, ATapOnTheRewardedVideoClosesItAsCancelled)
{
    // The ad is not there at once; these frames give it time to load.
    settle(40);
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    ASSERT_TRUE(ads->isRewardedAdLoaded());
    int rewards = 0, cancels = 0;
    ads->m_viewedCallback = [&] { ++rewards; };
    ads->m_canceledCallback = [&] { ++cancels; };
    const engine::Vec2 middle(270.0f, 480.0f);
    // Taken before the ad is shown, as the colour to compare with.
    const engine::Color4B before = harness.pixelAt(middle);
    ads->showReardedAd();
    settle(2);
    // A change in one colour channel is enough to show that something was drawn over the game.
    EXPECT_NE(harness.pixelAt(middle).g, before.g);  // the placeholder covers the game
    harness.tap(middle);
    settle(5);
    EXPECT_EQ(cancels, 1);
    // Closing the video early must not also pay out the reward.
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(RewardedAdsLibrary::isShowing());
}

// A phone's banner is a view of its own over the game: nothing of the game shows through it,
// so rows sliding in from under the window's edge stay hidden until they clear it.
TEST_F(ToolkitOnScreenTest, TheBannerPlaceholderHidesWhatLiesUnderIt)
{
    engine::Scene* scene = engine::SceneManager::getInstance()->getRunningScene();
    const engine::Size win = engine::SceneManager::getInstance()->getWinSize();
    // White fills the window under the strip. The same pixel is read again later with the layer
    // gone, and equal colours mean that nothing shows through.
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), win.width, win.height));
    CPlatformDelegate::getInstance()->setBannerVisible(true);
    settle(2);
    ASSERT_TRUE(FunctionLibrary::isBannerVisible());
    const engine::Vec2 inStrip(20.0f, 4.0f);  // clear of the strip's words
    const engine::Color4B covered = harness.pixelAt(inStrip);
    scene->removeAllChildren();
    // Clearing the scene takes out whatever children it holds, so the banner is switched off and
    // on to be drawn anew.
    CPlatformDelegate::getInstance()->setBannerVisible(false);
    CPlatformDelegate::getInstance()->setBannerVisible(true);
    settle(2);
    const engine::Color4B bare = harness.pixelAt(inStrip);
    // The channels are bytes, and as ints they are printed as numbers when a check fails.
    EXPECT_EQ(int(covered.r), int(bare.r));
    EXPECT_EQ(int(covered.g), int(bare.g));
    EXPECT_EQ(int(covered.b), int(bare.b));
}

} // namespace
