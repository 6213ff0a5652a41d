/*
 * Plays a rewarded video as a timed panel, using two flags, loaded and showing, and two keyed
 * timers. show() needs a loaded ad and starts the end timer; that timer, a tap and dismiss() all
 * lead to finish(), which starts the next load and reports the result.
 */
#include "desktop/toolkit/RewardedAdsLibrary.h"

#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/StandInClock.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

namespace {

const char* const kLoadKey = "toolkit.loadRewarded";
const char* const kEndKey = "toolkit.endRewarded";

bool g_loaded = false;
bool g_showing = false;

void load()
{
    g_loaded = false;
    StandInClock::after(RewardedAdsLibrary::kLoadSeconds, kLoadKey, [] { g_loaded = true; });
}

void finish(bool watched)
{
    // The first ending wins: it clears the flag and cancels the end timer, so a tap followed by
    // dismiss() gives one report, not two.
    if (!g_showing)
        return;
    g_showing = false;
    StandInClock::cancel(kEndKey);
    ToolkitOverlay::hide(RewardedAdsLibrary::PANEL_NAME);
    load();
    StandInClock::onJavaThread([watched] {
        if (watched)
            Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdViewed(nullptr, nullptr);
        else
            Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(nullptr, nullptr);
    });
}

void show()
{
    if (!g_loaded || g_showing) {
        engine::log::info("toolkit", "no rewarded video ready; nothing shown");
        return;
    }
    g_loaded = false;
    g_showing = true;
    ToolkitOverlay::showText(RewardedAdsLibrary::PANEL_NAME, ToolkitOverlay::Place::Full,
                             engine::Color4B(30, 110, 60, 235), "Rewarded video (tap to close early)",
                             [] { finish(false); });
    StandInClock::after(RewardedAdsLibrary::kShowSeconds, kEndKey, [] { finish(true); });
}

} // namespace

void RewardedAdsLibrary::registerMethods()
{
    engine::JniHelper::registerStaticMethod(CLASS_PATH, "isRewardedAdLoaded", "()Z", [] {
        // A load lost with its scheduler (the engine was made anew) starts again on the next ask.
        if (!g_loaded && !g_showing && !StandInClock::isPending(kLoadKey))
            load();
        return g_loaded;
    });
    engine::JniHelper::registerStaticMethod(CLASS_PATH, "showReardedAd", "()V", [] { show(); });
    // Registering again forgets a show still marked as running. If its end timer were lost, a flag
    // left set would make show() refuse every later ad.
    g_showing = false;
    load();
}

bool RewardedAdsLibrary::isLoaded() { return g_loaded; }
bool RewardedAdsLibrary::isShowing() { return g_showing; }
void RewardedAdsLibrary::dismiss() { finish(false); }
