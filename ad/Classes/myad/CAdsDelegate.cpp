#include "myad/CAdsDelegate.h"

#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// The stored function runs from a copy: every reward function empties the stored one while it
// runs, which would otherwise destroy the function in the middle of its own call.
void runCopy(const std::function<void()>& stored)
{
    std::function<void()> callback = stored;
    if (callback)
        callback();
}

void performInEngineThread(std::function<void()> work)
{
    engine::SceneManager::getInstance()->getScheduler()->performFunctionInEngineThread(std::move(work));
}

} // namespace

CAdsDelegate* CAdsDelegate::getInstance()
{
    static CAdsDelegate instance;
    return &instance;
}

CAdsDelegate::CAdsDelegate() { setJavaClassName(kClassName); }

bool CAdsDelegate::isRewardedAdLoaded()
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, m_javaClassName, "isRewardedAdLoaded", "()Z"))
        return false;
    return engine::JniHelper::callStaticBooleanMethod(info);
}

void CAdsDelegate::showReardedAd()
{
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
