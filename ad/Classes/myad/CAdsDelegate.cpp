/*
 * Links the game's screens with a Java class that plays rewarded videos. Outgoing calls look up a
 * static Java method and call it through JNI; Java answers through the exported functions at the
 * end, which queue a call on the engine thread. That call runs the function a screen stored
 * beforehand, so callbacks have to be set before the video is shown.
 */
#include "myad/CAdsDelegate.h"

#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"
#include "myad/AdSupport.h"

// Every reward function empties its stored function while it runs: runCopy keeps it whole.
using adsupport::performInEngineThread;
using adsupport::runCopy;

CAdsDelegate* CAdsDelegate::getInstance()
{
    static CAdsDelegate instance;
    return &instance;
}

CAdsDelegate::CAdsDelegate() { setJavaClassName(kClassName); }

bool CAdsDelegate::isRewardedAdLoaded()
{
    engine::JniMethodInfo info;
    // A failed lookup counts as no video ready, so callers need no separate check for a missing
    // Java method.
    if (!engine::JniHelper::getStaticMethodInfo(info, m_javaClassName, "isRewardedAdLoaded", "()Z"))
        return false;
    return engine::JniHelper::callStaticBooleanMethod(info);
}

void CAdsDelegate::showReardedAd()
{
    // Set before Java is called, so the flag is already true when a report comes back.
    setIsCurrentSceneActive(true);
    engine::JniMethodInfo info;
    if (engine::JniHelper::getStaticMethodInfo(info, m_javaClassName, "showReardedAd", "()V"))
        engine::JniHelper::callStaticVoidMethod(info);
}

void CAdsDelegate::onRewardedAdViewed() { runCopy(m_viewedCallback); }
void CAdsDelegate::onRewardedAdClicked() { runCopy(m_clickedCallback); }
void CAdsDelegate::onRewardedAdCanceled() { runCopy(m_canceledCallback); }
void CAdsDelegate::onRewardedAdShowed(float) { onRewardedAdViewed(); }

void CAdsDelegate::showInterstitialAd()
{
    engine::SceneManager::getInstance()->getScheduler()->unschedule(schedule_selector(CAdsDelegate::onRewardedAdShowed),
                                                                    this);
}

extern "C" {

// JNI finds this function by its name, which spells out the Java package, class and method, so a
// rename on one side alone breaks the link.
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdViewed(void*, void*)
{
    performInEngineThread([] { CAdsDelegate::getInstance()->onRewardedAdViewed(); });
}

void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdClicked(void*, void*)
{
    performInEngineThread([] { CAdsDelegate::getInstance()->onRewardedAdClicked(); });
}

void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(void*, void*)
{
    performInEngineThread([] { CAdsDelegate::getInstance()->onRewardedAdCanceled(); });
}

} // extern "C"
