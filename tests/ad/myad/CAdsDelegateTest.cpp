/*
 * Tests the bridge to the rewarded video ads in both directions: questions and show requests going
 * to the Java class, and the reports coming back. A report enters through an exported JNI
 * function, called here inside fromJava(), and waits in a queue until step() runs the stored
 * callback on the engine thread.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "myad/CAdsDelegate.h"
#include "myad/CScreenCallback.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

const std::string kLib = "cn/quendrix/toolkit/RewardedAdsLibrary";

class CAdsDelegateTest : public platformtest::PlatformFixture {
protected:
    void TearDown() override
    {
        // The delegate is a singleton and the callbacks capture locals of the tests by reference,
        // so leaving them set would let a later report touch variables that are gone.
        ads()->m_viewedCallback = nullptr;
        ads()->m_clickedCallback = nullptr;
        ads()->m_canceledCallback = nullptr;
        PlatformFixture::TearDown();
    }
    CAdsDelegate* ads() { return CAdsDelegate::getInstance(); }
    void viewed() { fromJava([] { Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr); }); }
};

TEST_F(CAdsDelegateTest, AsksAndShowsThroughTheJavaClass)
{
    EXPECT_FALSE(ads()->isRewardedAdLoaded());  // no class: no video offered
    ads()->setIsCurrentSceneActive(false);
    ads()->showReardedAd();
    EXPECT_TRUE(ads()->getIsCurrentSceneActive());  // the flag is set even without a Java side

    record<bool>(kLib, "isRewardedAdLoaded", "()Z", true);
    recordVoid<>(kLib, "showReardedAd", "()V");
    EXPECT_TRUE(ads()->isRewardedAdLoaded());
    ads()->showReardedAd();
    EXPECT_EQ(calls, (std::vector<std::string>{"isRewardedAdLoaded()", "showReardedAd()"}));
}

TEST_F(CAdsDelegateTest, ReportsRunOnTheEngineThreadAndASelfEmptyingRewardRunsOnce)
{
    runScene();
    int rewards = 0, cancels = 0;
    ads()->m_viewedCallback = [&] {
        ads()->m_viewedCallback = nullptr;  // as every reward function does
        ++rewards;
    };
    ads()->m_canceledCallback = [&] { ++cancels; };
    // Both reports are queued before either runs; the first one empties the callback, so the
    // second finds nothing to call and rewards ends at 1, not 2.
    viewed();
    viewed();
    EXPECT_EQ(rewards, 0);  // queued only
    step();
    EXPECT_EQ(rewards, 1);

    // No clicked callback is set, so this report has to pass without any effect.
    fromJava([] { Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdClicked(nullptr, nullptr); });
    fromJava([] { Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr); });
    step();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(CAdsDelegateTest, AScreenBoundRewardKeepsItsScreenAliveUntilItIsDropped)
{
    runScene();
    engine::Scene* screen = engine::Scene::create();
    // This reference belongs to the test and is given back below, so that the stored reward has to
    // keep the screen alive from then on.
    screen->retain();
    const unsigned int before = screen->getReferenceCount();
    bool sawScreen = false;
    ads()->m_viewedCallback = CScreenCallback::bind(screen, [&, screen] {
        ads()->m_viewedCallback = nullptr;
        sawScreen = screen->getReferenceCount() > 0;
    });
    // Binding and storing together add exactly one reference.
    EXPECT_EQ(screen->getReferenceCount(), before + 1);
    screen->release();  // the screen is left and let go of; the stored reward still holds it
    viewed();
    step();
    EXPECT_TRUE(sawScreen);
    EXPECT_FALSE(ads()->m_viewedCallback);
    step();  // the pool drains: nothing holds the screen any more, and nothing touches it
}

} // namespace
