#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {
class CallFunc;
}

// The one road from the game to the platform's Java side: banner and interstitial ads,
// analytics events, rating and store pages, alerts, vibration and the installed apps.
// Engine thread only; the Java side's reports arrive through the native callbacks below.
class CPlatformDelegate : public engine::Ref {
public:
    // The banner's horizontal alignment, handed over as its integer value.
    enum EHAligment { kHAlignLeft = 0, kHAlignCenter = 1, kHAlignRight = 2 };

    static constexpr const char* kClassName = "cn/quendrix/toolkit/FunctionLibrary";
    static constexpr const char* kEnableShakeKey = "EnableShake";
    static constexpr float kBannerShowDelay = 0.1f;
    static constexpr float kFullAdClosedDelay = 0.25f;

    static CPlatformDelegate* getInstance();

    virtual engine::CallFunc* getBannerShowCall() const { return m_bannerShowCall.get(); }
    virtual void setBannerShowCall(engine::CallFunc* action);
    virtual engine::CallFunc* getRateTouchCallBack() const { return m_rateTouchCall.get(); }
    virtual void setRateTouchCallBack(engine::CallFunc* action);

    void doEventByName(const std::string& event);
    void doEventVaule(const std::string& event, int value);
    void doEventPageStart(const std::string& page);
    void doEventPageEnd(const std::string& page);
    void doShowInterstitialAd();
    void doRequestFullAd();
    bool isFullAdFinished();
    bool getCanPlayVedio();
    void doShowVedioAd();
    void setBannerVisible(bool visible);
    void setBannerIsAtTop(bool top);
    void setHalfBannerAdVisiable(bool visible);
    float getBannerHeight();
    void doSetHorizontalAlignment(EHAligment alignment);
    void doRate();
    void doOpenStoreUrl(const std::string& url);
    void doListDeveloperApps(const std::string& developer);
    void doSendEmail();
    void doAlert(const std::string& text);
    void doShake(int milliseconds);
    void setEnableShake(bool enable);
    bool getEnableShake();
    void showAppWall();
    void doShareImage(const std::string& first, const std::string& second, const std::string& third);
    bool doCopyPictureToPhoto(const std::string& path, const std::string& fileName);
    std::string getInstalledGames(const std::string& filter);
    std::string getInstallAppPackages();
    std::string getOnlineParam(const std::string& key);
    std::string getDeviceIdentify();
    bool isDeviceIPhoneX() const { return false; }

    bool getIsBannerShow() const { return m_isBannerShow; }
    bool getBannerIsAtTop() const { return m_bannerIsAtTop; }
    bool getBannerIsVisible() const { return m_bannerIsVisible; }

    void setVedioPlayEnd_callBack(std::function<void()> callback) { m_vedioPlayEndCallback = std::move(callback); }
    void setFullAdClosedCallback(std::function<void()> callback) { m_fullAdClosedCallback = std::move(callback); }

    // Kept for the shape of the Java class's contract; they do nothing.
    void doShowMoreGames() {}
    void doPlaySound(const std::string&) {}
    void doSetAdBorderVisible(bool) {}
    void doCallVoid_VoidFunctions(const std::string&) {}
    void doCallVoid_StrFunctions(const std::string&, const std::string&) {}
    void doCallVoid_StrIntFunctions(const std::string&, const std::string&, int) {}
    void doCallVoid_StrFloatFunctions(const std::string&, const std::string&, float) {}

    // The Java side's reports, on the engine thread.
    void onBannerShow();
    void doVedioPlayCallBack();
    void onFullAdClose();

private:
    CPlatformDelegate();
    ~CPlatformDelegate() override;

    void _BannerShowcCall(float dt);
    void onFullAdDelayCall(float dt);

    engine::RefPtr<engine::CallFunc> m_bannerShowCall; // run after a shown banner was handled
    engine::RefPtr<engine::CallFunc> m_rateTouchCall;  // run just before the rating page opens
    bool m_isBannerShow = false;                   // the Java side has reported a shown banner
    bool m_bannerIsAtTop = true;                   // the position the game asked for last
    bool m_bannerIsVisible = true;                 // the visibility the game asked for last
    bool m_enableShake = false;                    // whether doShake reaches the Java side
    std::function<void()> m_vedioPlayEndCallback;  // run at a video ad's end; stays set
    std::function<void()> m_fullAdClosedCallback;  // run 0.25 s after an interstitial closed, then cleared
};

// The toolkit class's exported native callbacks; the Java side calls them on its own threads.
extern "C" {
void Java_cn_quendrix_toolkit_FunctionLibrary_onBannerShow(void* env, void* clazz);
void Java_cn_quendrix_toolkit_FunctionLibrary_onVedioAdEnd(void* env, void* clazz);
void Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(void* env, void* clazz);
}
