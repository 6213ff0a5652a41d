#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Rewarded videos: whether one is ready, showing it, and the three reports of the Java class.
// Screens store their functions in the public callbacks before they show a video (bind them
// to the screen with CScreenCallback). Engine thread only.
class CAdsDelegate : public engine::Ref {
public:
    static constexpr const char* kClassName = "cn/quendrix/toolkit/RewardedAdsLibrary";

    static CAdsDelegate* getInstance();

    bool isRewardedAdLoaded();
    void showReardedAd();

    virtual bool getIsCurrentSceneActive() const { return m_isCurrentSceneActive; }
    virtual void setIsCurrentSceneActive(bool active) { m_isCurrentSceneActive = active; }

    void setJavaClassName(const std::string& classPath) { m_javaClassName = classPath; }
    const std::string& getJavaClassName() const { return m_javaClassName; }

    void onRewardedAdViewed();
    void onRewardedAdClicked();
    void onRewardedAdCanceled();
    void onRewardedAdShowed(float elapsed);
    void showInterstitialAd();

    std::function<void()> m_viewedCallback;    // run when the video was watched to the end
    std::function<void()> m_clickedCallback;   // run when the video ad was clicked
    std::function<void()> m_canceledCallback;  // run when the video was closed before its end

private:
    CAdsDelegate();
    ~CAdsDelegate() override = default;

    bool m_isCurrentSceneActive = false;  // true from showReardedAd until the asking scene leaves
    std::string m_javaClassName;          // the Java class of the two static calls
};

extern "C" {
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdViewed(void* env, void* clazz);
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdClicked(void* env, void* clazz);
void Java_cn_quendrix_toolkit_RewardedAdsLibrary_onRewardedAdCanceled(void* env, void* clazz);
}
