/*
 * Binds the toolkit's Java method names to lambdas that work on one shared state record, draw
 * overlay panels and write to the log. What a phone would finish later is finished here by
 * StandInClock timers, which set a flag or hide a panel and, for ads, report through a native
 * callback. The interstitial runs in a cycle: a load timer sets the loaded flag, showing clears
 * it, and the next request or readiness query starts another load.
 */
#include "desktop/toolkit/FunctionLibrary.h"

#include <random>

#include "desktop/toolkit/AnalyticsLog.h"
#include "common/CStrinCfg.h"
#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/SocialShareLibrary.h"
#include "desktop/toolkit/StandInClock.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/storage/KeyValueStore.h"

using engine::JniHelper;

namespace {

const char* const kTag = "toolkit";
const char* const kBannerPanel = "toolkit.banner";
const char* const kVideoPanel = "toolkit.video";
const char* const kAlertPanel = "toolkit.alert";
const char* const kDeviceIdKey = "toolkit_device_id";

struct State {
    bool bannerVisible = false;
    bool bannerTop = false;
    bool halfBannerVisible = false;
    bool fullAdLoaded = false;
    int alignment = 0;
    std::string lastAlert;
};

// Built on first use, so it does not depend on the order in which static objects of different
// files are initialised. The reference stays valid across reset(), which assigns into the same
// object.
State& state()
{
    static State s;
    return s;
}

// Rebuilds the strip from the state instead of moving it: it is hidden first, then shown at the
// current edge if the banner is on. Both setters change the state before calling this, so a new
// edge chosen while the banner is hidden draws nothing and takes effect at the next show.
void placeBanner()
{
    ToolkitOverlay::hide(kBannerPanel);
    // Opaque, as the phone's banner view is: what slides in from under the window's edge
    // (the level-up rows) must not show through it on the way.
    if (state().bannerVisible)
        ToolkitOverlay::showText(kBannerPanel,
                                 state().bannerTop ? ToolkitOverlay::Place::Top : ToolkitOverlay::Place::Bottom,
                                 engine::Color4B(40, 40, 40, 255), "Banner ad");
}

// The flag turns true only when the timer fires, 0.5 seconds later. isFullAdFinished looks up the
// same key to tell a running load from a lost one, so the two strings must stay equal.
void loadFullAd()
{
    StandInClock::after(FunctionLibrary::kAdLoadSeconds, "toolkit.loadFullAd", [] { state().fullAdLoaded = true; });
}

void setBannerVisible(bool visible)
{
    // Must be worked out before the state is overwritten, as it compares the old value with the
    // new. From a hidden banner, the calls true, true, false, true report it twice: at the first
    // and at the last.
    const bool turnsVisible = visible && !state().bannerVisible;
    state().bannerVisible = visible;
    placeBanner();
    // A phone's banner reports itself once it has appeared.
    if (turnsVisible)
        StandInClock::onJavaThread([] { Java_cn_quendrix_toolkit_FunctionLibrary_onBannerShow(nullptr, nullptr); });
}

void showFullAd(bool)
{
    if (!state().fullAdLoaded) {
        engine::log::info(kTag, "no interstitial loaded yet; nothing shown");
        return;
    }
    // An ad is used up by showing it. Clearing the flag here makes a second call stop at the check
    // above until another load has finished.
    state().fullAdLoaded = false;
    ToolkitOverlay::showText(FunctionLibrary::INTERSTITIAL_PANEL, ToolkitOverlay::Place::Full,
                             engine::Color4B(20, 60, 120, 235), "Interstitial ad");
    // Hides first and reports second, so the panel has already been told to go when the game hears
    // that the ad was closed.
    StandInClock::after(FunctionLibrary::kAdShowSeconds, "toolkit.closeFullAd", [] {
        ToolkitOverlay::hide(FunctionLibrary::INTERSTITIAL_PANEL);
        StandInClock::onJavaThread(
            [] { Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(nullptr, nullptr); });
    });
}

void showVideoAd()
{
    ToolkitOverlay::showText(kVideoPanel, ToolkitOverlay::Place::Full, engine::Color4B(120, 60, 20, 235),
                             "Video ad");
    StandInClock::after(FunctionLibrary::kAdShowSeconds, "toolkit.endVideo", [] {
        ToolkitOverlay::hide(kVideoPanel);
        StandInClock::onJavaThread([] { Java_cn_quendrix_toolkit_FunctionLibrary_onVedioAdEnd(nullptr, nullptr); });
    });
}

// A random identifier made once and kept in the store, as a phone keeps its own.
std::string deviceIdentify()
{
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    std::string id = store->getStringForKey(kDeviceIdKey);
    if (id.empty()) {
        std::random_device device;
        const char* digits = "0123456789abcdef";
        // Each step adds one hexadecimal digit, so an id has 16 characters, or 64 bits. The range
        // of random_device is a multiple of 16, so the remainder favours no digit.
        for (int i = 0; i < 16; ++i)
            id += digits[device() % 16];
        store->setStringForKey(kDeviceIdKey, id);
    }
    return id;
}

void logLink(const char* what, const std::string& text)
{
    // Links are never opened on the desktop: an address from a server reply must not reach a
    // browser or a shell.
    engine::log::info(kTag, "%s (not opened on the desktop): %s", what, text.c_str());
}

} // namespace

void FunctionLibrary::registerMethods()
{
    // The second string of each call is a JNI signature and has to agree with its lambda:
    // (Ljava/lang/String;I)V takes a string and an int and returns nothing. The odd spellings are
    // part of the registered names, so correcting one here renames the method for its callers.
    const std::string c = CLASS_PATH;
    JniHelper::registerStaticMethod(c, "doEventByName", "(Ljava/lang/String;)V",
                                    [](const std::string& name) { AnalyticsLog::append(name, false, 0); });
    JniHelper::registerStaticMethod(c, "doEventVaule", "(Ljava/lang/String;I)V",
                                    [](const std::string& name, int value) { AnalyticsLog::append(name, true, value); });
    // Page events share the log with named ones and are told apart by their prefix: starting a
    // page called shop logs page_start:shop with a null value.
    JniHelper::registerStaticMethod(c, "doEventPageStart", "(Ljava/lang/String;)V",
                                    [](const std::string& page) { AnalyticsLog::append("page_start:" + page, false, 0); });
    JniHelper::registerStaticMethod(c, "doEventPageEnd", "(Ljava/lang/String;)V",
                                    [](const std::string& page) { AnalyticsLog::append("page_end:" + page, false, 0); });
    JniHelper::registerStaticMethod(c, "doShowFullAd", "(Z)V", [](bool show) { showFullAd(show); });
    JniHelper::registerStaticMethod(c, "doRequestFullAd", "()V", [] { loadFullAd(); });
    // After a show has cleared the flag, this query also starts the next load: it answers false at
    // first, and true when asked again after the load time. The pending check keeps repeated
    // polling from starting a timer each time.
    JniHelper::registerStaticMethod(c, "isFullAdFinished", "()Z", [] {
        // A load lost with its scheduler (the engine was made anew) starts again on the next ask.
        if (!state().fullAdLoaded && !StandInClock::isPending("toolkit.loadFullAd"))
            loadFullAd();
        return state().fullAdLoaded;
    });
    JniHelper::registerStaticMethod(c, "canShowVedioAd", "()Z", [] { return true; });
    JniHelper::registerStaticMethod(c, "doShowVedioAd", "()V", [] { showVideoAd(); });
    JniHelper::registerStaticMethod(c, "setBannerVisible", "(Z)V", [](bool visible) { setBannerVisible(visible); });
    JniHelper::registerStaticMethod(c, "setBannerIsTop", "(Z)V", [](bool top) {
        state().bannerTop = top;
        placeBanner();
    });
    JniHelper::registerStaticMethod(c, "setHalfBannerAdVisiable", "(Z)V",
                                    [](bool visible) { state().halfBannerVisible = visible; });
    JniHelper::registerStaticMethod(c, "getBannerHeight", "()F",
                                    [] { return state().bannerVisible ? kBannerHeight : 0.0f; });
    JniHelper::registerStaticMethod(c, "setHorizontalAlignment", "(I)V",
                                    [](int alignment) { state().alignment = alignment; });
    // No store page to rate in on the desktop: the player's wish is thanked for all the same.
    JniHelper::registerStaticMethod(c, "doRate", "()V", [] { alert(getLocalString("toolkit_rate_thanks")); });
    JniHelper::registerStaticMethod(c, "doOpenStoreUrl", "(Ljava/lang/String;)V",
                                    [](const std::string& url) { logLink("store page", url); });
    JniHelper::registerStaticMethod(c, "doListDeveloperApps", "(Ljava/lang/String;)V",
                                    [](const std::string& developer) { logLink("developer's apps", developer); });
    JniHelper::registerStaticMethod(c, "doSendEmail", "()V", [] { SocialShareLibrary::contactUs(); });
    JniHelper::registerStaticMethod(c, "alert", "(Ljava/lang/String;)V", [](const std::string& text) { alert(text); });
    JniHelper::registerStaticMethod(c, "doShake", "(I)V",
                                    [](int ms) { engine::log::info(kTag, "vibrate for %d ms", ms); });
    JniHelper::registerStaticMethod(c, "showAppWall", "()V", [] { logLink("app wall", "the makers' games"); });
    JniHelper::registerStaticMethod(
        c, "doShareImage", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::string& a, const std::string& b, const std::string& d) {
            engine::log::info(kTag, "share image: %s | %s | %s", a.c_str(), b.c_str(), d.c_str());
        });
    // The desktop has no photo album: saving there is refused, which the game shows as a failed save.
    JniHelper::registerStaticMethod(c, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z",
                                    [](const std::string& path, const std::string&) {
                                        engine::log::info(kTag, "no photo album on the desktop; %s stays where it is",
                                                          path.c_str());
                                        return false;
                                    });
    // No other app of the makers is installed on a desktop.
    JniHelper::registerStaticMethod(c, "GetInstallApps", "()Ljava/lang/String;", [] { return std::string(); });
    JniHelper::registerStaticMethod(c, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
                                    [](const std::string&) { return std::string(); });
    JniHelper::registerStaticMethod(c, "GetDeviceIdentify", "()Ljava/lang/String;", [] { return deviceIdentify(); });
    // Without this first load, a show that comes before any request or readiness query would find
    // nothing to display.
    loadFullAd();
}

void FunctionLibrary::alert(const std::string& text)
{
    engine::log::info(kTag, "alert: %s", text.c_str());
    // Kept apart from the panel, so getLastAlert() still returns the text once the strip is gone.
    state().lastAlert = text;
    ToolkitOverlay::showText(kAlertPanel, ToolkitOverlay::Place::Middle, engine::Color4B(0, 0, 0, 230), text);
    StandInClock::after(kAlertSeconds, "toolkit.alert", [] { ToolkitOverlay::hide(kAlertPanel); });
}

bool FunctionLibrary::isBannerVisible() { return state().bannerVisible; }
bool FunctionLibrary::isBannerAtTop() { return state().bannerTop; }
bool FunctionLibrary::isFullAdLoaded() { return state().fullAdLoaded; }
int FunctionLibrary::getHorizontalAlignment() { return state().alignment; }
const std::string& FunctionLibrary::getLastAlert() { return state().lastAlert; }
// Puts every field back to its default but leaves running timers alone, so a load still pending
// can set the loaded flag afterwards.
void FunctionLibrary::reset() { state() = State(); }
