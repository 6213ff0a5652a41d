/*
 * Tests the facade between the game and the Java library: calls going out, results and defaults
 * coming back, and the reports that Java sends by itself. SetUp() registers recording versions of
 * the Java methods, which write their calls as text into calls and return fixed results, while
 * message boxes are collected in boxes. Reports enter through exported JNI functions inside
 * fromJava(), are queued, and run on the engine thread during step(), some after a delay measured
 * in steps of 1/60 s. The facade is a singleton, so a callback that stays set has to be taken out
 * by the test that set it.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/events/NotificationCenter.h"
#include "myad/CPlatformDelegate.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

const std::string kLib = "cn/quendrix/toolkit/FunctionLibrary";
const std::string kStr = "Ljava/lang/String;";

class CPlatformDelegateTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        // A method is found by its exact name and signature, odd spellings included; a slip in
        // either would look like a missing method, not like a wrong argument.
        recordVoid<std::string>(kLib, "doEventByName", "(" + kStr + ")V");
        recordVoid<std::string, int>(kLib, "doEventVaule", "(" + kStr + "I)V");
        recordVoid<std::string>(kLib, "doEventPageStart", "(" + kStr + ")V");
        recordVoid<std::string>(kLib, "doEventPageEnd", "(" + kStr + ")V");
        recordVoid<bool>(kLib, "doShowFullAd", "(Z)V");
        recordVoid<>(kLib, "doRequestFullAd", "()V");
        record<bool>(kLib, "isFullAdFinished", "()Z", true);
        record<bool>(kLib, "canShowVedioAd", "()Z", true);
        recordVoid<>(kLib, "doShowVedioAd", "()V");
        recordVoid<bool>(kLib, "setBannerVisible", "(Z)V");
        recordVoid<bool>(kLib, "setBannerIsTop", "(Z)V");
        recordVoid<bool>(kLib, "setHalfBannerAdVisiable", "(Z)V");
        record<float>(kLib, "getBannerHeight", "()F", 50.0f);
        recordVoid<int>(kLib, "setHorizontalAlignment", "(I)V");
        recordVoid<>(kLib, "doRate", "()V");
        recordVoid<std::string>(kLib, "doOpenStoreUrl", "(" + kStr + ")V");
        recordVoid<std::string>(kLib, "doListDeveloperApps", "(" + kStr + ")V");
        recordVoid<>(kLib, "doSendEmail", "()V");
        recordVoid<std::string>(kLib, "alert", "(" + kStr + ")V");
        recordVoid<int>(kLib, "doShake", "(I)V");
        recordVoid<>(kLib, "showAppWall", "()V");
        recordVoid<std::string, std::string, std::string>(kLib, "doShareImage", "(" + kStr + kStr + kStr + ")V");
        record<bool, std::string, std::string>(kLib, "copyToPhoto", "(" + kStr + kStr + ")Z", true);
        // Entries end with a comma and have their name part before the semicolon, the form
        // getInstalledGames() takes apart; getInstallAppPackages() returns the text as it is.
        record<std::string>(kLib, "GetInstallApps", "()" + kStr, std::string("a;x,b;y,"));
        record<std::string, std::string>(kLib, "GetOnlineParam", "(" + kStr + ")" + kStr, std::string("on"));
        record<std::string>(kLib, "GetDeviceIdentify", "()" + kStr, std::string("dev-1"));
    }
    CPlatformDelegate* platform() { return CPlatformDelegate::getInstance(); }
};

TEST_F(CPlatformDelegateTest, EveryOperationReachesItsJavaMethodWithItsArguments)
{
    struct Case {
        std::function<void(CPlatformDelegate*)> call;
        std::string expected;
    };
    // Shaking reaches Java only while this switch is on, and the switch is stored, so the doShake
    // row depends on setting it first.
    platform()->setEnableShake(true);
    // The names differ between the two sides in places: doShowInterstitialAd() arrives as
    // doShowFullAd(true), setBannerIsAtTop() as setBannerIsTop, and kHAlignRight as the number 2.
    const Case cases[] = {
        {[](CPlatformDelegate* p) { p->doEventByName("daily_gift"); }, "doEventByName(\"daily_gift\")"},
        {[](CPlatformDelegate* p) { p->doEventVaule("challenge_05_time", 12); }, "doEventVaule(\"challenge_05_time\", 12)"},
        {[](CPlatformDelegate* p) { p->doEventPageStart("home"); }, "doEventPageStart(\"home\")"},
        {[](CPlatformDelegate* p) { p->doEventPageEnd("home"); }, "doEventPageEnd(\"home\")"},
        {[](CPlatformDelegate* p) { p->doShowInterstitialAd(); }, "doShowFullAd(true)"},
        {[](CPlatformDelegate* p) { p->doRequestFullAd(); }, "doRequestFullAd()"},
        {[](CPlatformDelegate* p) { p->getCanPlayVedio(); }, "canShowVedioAd()"},
        {[](CPlatformDelegate* p) { p->doShowVedioAd(); }, "doShowVedioAd()"},
        {[](CPlatformDelegate* p) { p->setBannerVisible(false); }, "setBannerVisible(false)"},
        {[](CPlatformDelegate* p) { p->setBannerIsAtTop(false); }, "setBannerIsTop(false)"},
        {[](CPlatformDelegate* p) { p->setHalfBannerAdVisiable(true); }, "setHalfBannerAdVisiable(true)"},
        {[](CPlatformDelegate* p) { p->doSetHorizontalAlignment(CPlatformDelegate::kHAlignRight); },
         "setHorizontalAlignment(2)"},
        {[](CPlatformDelegate* p) { p->doOpenStoreUrl("market://details?id=x"); },
         "doOpenStoreUrl(\"market://details?id=x\")"},
        {[](CPlatformDelegate* p) { p->doListDeveloperApps("makers"); }, "doListDeveloperApps(\"makers\")"},
        {[](CPlatformDelegate* p) { p->doSendEmail(); }, "doSendEmail()"},
        {[](CPlatformDelegate* p) { p->doAlert("no gold"); }, "alert(\"no gold\")"},
        {[](CPlatformDelegate* p) { p->doShake(100); }, "doShake(100)"},
        {[](CPlatformDelegate* p) { p->showAppWall(); }, "showAppWall()"},
        {[](CPlatformDelegate* p) { p->doShareImage("a", "b", "c"); }, "doShareImage(\"a\", \"b\", \"c\")"},
        {[](CPlatformDelegate* p) { p->doCopyPictureToPhoto("/tmp/p.png", "p.png"); },
         "copyToPhoto(\"/tmp/p.png\", \"p.png\")"},
        {[](CPlatformDelegate* p) { p->getOnlineParam("gift"); }, "GetOnlineParam(\"gift\")"},
        {[](CPlatformDelegate* p) { p->getDeviceIdentify(); }, "GetDeviceIdentify()"},
        {[](CPlatformDelegate* p) { p->getInstallAppPackages(); }, "GetInstallApps()"},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so the size check also catches an operation that makes a second
        // Java call.
        calls.clear();
        c.call(platform());
        ASSERT_EQ(calls.size(), 1u) << c.expected;
        EXPECT_EQ(calls[0], c.expected);
    }
    // The helpers that pass an int open a box when their method is not found, so none may have
    // appeared during the table.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CPlatformDelegateTest, ResultsComeBackFromTheJavaSideAndTheBannerStateIsKept)
{
    EXPECT_TRUE(platform()->isFullAdFinished());
    EXPECT_FLOAT_EQ(platform()->getBannerHeight(), 50.0f);
    EXPECT_TRUE(platform()->doCopyPictureToPhoto("a", "b"));
    EXPECT_EQ(platform()->getInstallAppPackages(), "a;x,b;y,");
    EXPECT_EQ(platform()->getOnlineParam("k"), "on");
    EXPECT_EQ(platform()->getDeviceIdentify(), "dev-1");
    EXPECT_FALSE(platform()->isDeviceIPhoneX());

    // No Java getter is registered for these two values, so the answers must come from what the
    // facade itself remembers. Both true and false are tried, so a constant answer cannot pass.
    platform()->setBannerIsAtTop(true);
    platform()->setBannerVisible(true);
    EXPECT_TRUE(platform()->getBannerIsAtTop());
    EXPECT_TRUE(platform()->getBannerIsVisible());
    platform()->setBannerIsAtTop(false);
    platform()->setBannerVisible(false);
    EXPECT_FALSE(platform()->getBannerIsAtTop());
    EXPECT_FALSE(platform()->getBannerIsVisible());
}

TEST_F(CPlatformDelegateTest, MissingMethodsGiveDefaultsAndOnlyTheIntHelpersShowTheBox)
{
    // From here on no Java method is found, and a call has to give the default of its result type:
    // false, 0 or empty text.
    engine::JniHelper::unregisterAll();
    EXPECT_FALSE(platform()->isFullAdFinished());
    EXPECT_FALSE(platform()->getCanPlayVedio());
    EXPECT_FALSE(platform()->doCopyPictureToPhoto("a", "b"));
    EXPECT_FLOAT_EQ(platform()->getBannerHeight(), 0.0f);
    EXPECT_EQ(platform()->getOnlineParam("k"), "");
    // This null is text, the facade's word for no games; a list in which nothing matches gives the
    // same.
    EXPECT_EQ(platform()->getInstalledGames(""), "null");
    platform()->doEventByName("x");
    platform()->doShareImage("a", "b", "c");
    platform()->setBannerVisible(true);
    EXPECT_TRUE(boxes.empty());

    // These two pass an int, and their helper reports a missing method in a box that names the
    // Java method, not the facade's own; the calls above fail silently.
    platform()->doSetHorizontalAlignment(CPlatformDelegate::kHAlignLeft);
    platform()->doEventVaule("challenge_01_time", 3);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "setHorizontalAlignment: function not exist!");
    EXPECT_EQ(boxes[1], "doEventVaule: function not exist!");
}

TEST_F(CPlatformDelegateTest, ShakingReachesTheJavaSideOnlyWhileEnabled)
{
    platform()->setEnableShake(false);
    platform()->doShake(100);
    EXPECT_TRUE(calls.empty());
    // The default passed in is the opposite of the expected value, so the check fails if the key
    // was never written. The one for true below works the same way.
    EXPECT_FALSE(engine::KeyValueStore::getInstance()->getBoolForKey("EnableShake", true));

    platform()->setEnableShake(true);
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey("EnableShake", false));
    EXPECT_TRUE(platform()->getEnableShake());
    platform()->doShake(100);
    EXPECT_EQ(calls, std::vector<std::string>{"doShake(100)"});
}

TEST_F(CPlatformDelegateTest, InstalledGamesKeepTheNamesOfMatchingEntries)
{
    // An entry needs a semicolon, and its name is the text before it. In the fourth row the middle
    // entry lacks the filter text and drops out, so the names of the first and third are joined by
    // a comma, with none at the end. When no name is left the result is the text null.
    struct Case {
        const char* list;
        const char* filter;
        const char* expected;
    } cases[] = {
        {"", "quendrix", "null"},
        {"com.other;1,org.none;2,", "quendrix", "null"},
        {"cn.quendrix.a,cn.quendrix.b,", "quendrix", "null"},  // no ";": no name part
        {"cn.quendrix.a;1,com.other;2,cn.quendrix.b;3,", "quendrix", "cn.quendrix.a,cn.quendrix.b"},
        {"cn.quendrix.a;1,cn.quendrix.b;3", "quendrix", "cn.quendrix.a,cn.quendrix.b"},  // last entry without ","
        {";quendrix,x;y,", "", "x"},  // an entry without a name adds nothing
        {"a;1,b;2,", "", "a,b"},
    };
    for (const Case& c : cases) {
        // SetUp() or the round before has already registered this method, so the old answer is
        // taken off before the new list is recorded.
        engine::JniHelper::unregisterStaticMethod(kLib, "GetInstallApps", "()" + kStr);
        record<std::string>(kLib, "GetInstallApps", "()" + kStr, std::string(c.list));
        EXPECT_EQ(platform()->getInstalledGames(c.filter), c.expected) << c.list;
    }
}

TEST_F(CPlatformDelegateTest, RateRunsTheTouchActionBeforeTheRatingPage)
{
    // The action writes to the same list as the Java calls, so their order can be compared
    // directly.
    engine::CallFunc* action = engine::CallFunc::create([this] { calls.push_back("touch"); });
    platform()->setRateTouchCallBack(action);
    // If the facade let go of the old action before holding the new one, setting the same action
    // could destroy it when no one else holds it.
    platform()->setRateTouchCallBack(action);  // the held action again: still held
    EXPECT_EQ(platform()->getRateTouchCallBack(), action);
    platform()->doRate();
    EXPECT_EQ(calls, (std::vector<std::string>{"touch", "doRate()"}));
    // The facade outlives this test and the action captures the fixture, so it must not stay
    // behind.
    platform()->setRateTouchCallBack(nullptr);
    step();  // the pool lets go of the action; the facade no longer holds it
}

TEST_F(CPlatformDelegateTest, BannerReportsWithinTheDelayRunTheBannerWorkOnce)
{
    runScene();
    int shown = 0, shown2 = 0;
    auto* center = engine::NotificationCenter::getInstance();
    center->addObserver(this, [&](engine::Ref*) { ++shown; }, "BannerShow");
    center->addObserver(this, [&](engine::Ref*) { ++shown2; }, "BannerShow2");
    // The state the game wants is set before any report comes; the Java call this makes is
    // cleared, so that what remains in calls is the hiding done after the reports.
    platform()->setBannerVisible(false);
    calls.clear();

    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr); });
    EXPECT_EQ(shown, 0);  // only queued: nothing ran on the Java thread
    step(2);
    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr); });
    // Four steps so far make about 0.07 s, short of the 0.1 s delay. The ten steps further down
    // pass it whichever of the two reports it is counted from.
    step(2);
    EXPECT_EQ(shown, 0);  // 0.1 s have not passed yet
    EXPECT_TRUE(platform()->getIsBannerShow());
    step(10);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shown2, 1);
    // The game wants the banner hidden, so it is hidden again, once.
    EXPECT_EQ(calls, std::vector<std::string>{"setBannerVisible(false)"});
    step(30);
    EXPECT_EQ(shown, 1);
    // The observers refer to locals of this test, so they are removed before those go.
    center->removeAllObservers(this);
}

TEST_F(CPlatformDelegateTest, InterstitialCloseRunsTheCallbackOnceAQuarterSecondLater)
{
    runScene();
    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr); });
    // Half a second is longer than the quarter-second delay, so this report is used up before a
    // callback is set and cannot run the one below.
    step(30);  // no callback set: nothing

    int closed = 0;
    platform()->setFullAdClosedCallback([&] { ++closed; });
    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr); });
    step(12);  // 0.2 s
    EXPECT_EQ(closed, 0);
    // 12 + 6 = 18 steps make 0.3 s, past the quarter second that 12 steps, 0.2 s, had not reached.
    step(6);
    EXPECT_EQ(closed, 1);
    // The callback was dropped when it ran, so a second report finds none; it has to be set anew
    // for the next interstitial.
    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr); });
    step(30);
    EXPECT_EQ(closed, 1);  // cleared after its run
}

TEST_F(CPlatformDelegateTest, VideoEndRunsTheCallbackOnTheEngineThreadAndKeepsIt)
{
    runScene();
    int ended = 0;
    platform()->setVedioPlayEnd_callBack([&] { ++ended; });
    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onVedioAdEnd(nullptr, nullptr); });
    EXPECT_EQ(ended, 0);
    step();
    // Unlike the interstitial callback this one stays set after it runs, so a second report brings
    // the count to 2.
    fromJava([] { Java_cn_quendrix_toolkit_FunctionLibrary_onVedioAdEnd(nullptr, nullptr); });
    step();
    EXPECT_EQ(ended, 2);
    // Since it is kept, it has to be removed by hand before the local it counts in goes.
    platform()->setVedioPlayEnd_callBack(nullptr);
}

} // namespace
