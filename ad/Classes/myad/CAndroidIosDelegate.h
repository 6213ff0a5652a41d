#pragma once

#include <string>

#include "common/CSingleton.h"

// Knows the name of each static method of the makers' toolkit class and calls it through
// CJavaHelper; also forwards two of the Java side's reports to the platform facade.
class CAndroidIosDelegate : public CSingleton<CAndroidIosDelegate> {
public:
    void doEventByName(const std::string& event);
    void doEventVaule(const std::string& event, int value);
    void doEventPageStart(const std::string& page);
    void doEventPageEnd(const std::string& page);
    void doShowFullAd(bool show);
    void doRequestFullAd();
    bool isFullAdFinished();
    bool canShowVedioAd();
    void doShowVedioAd();
    void setBannerVisible(bool visible);
    void setBannerIsTop(bool top);
    void setHalfBannerAdVisiable(bool visible);
    float getBannerHeight();
    void setHorizontalAlignment(int alignment);
    void doRate();
    void doOpenStoreUrl(const std::string& url);
    void doListDeveloperApps(const std::string& developer);
    void doSendEmail();
    void alert(const std::string& text);
    void doShake(int milliseconds);
    void showAppWall();
    void doShareImage(const std::string& first, const std::string& second, const std::string& third);
    std::string getInstallApps();
    std::string getOnlineParam(const std::string& key);
    std::string getDeviceIdentify();

    void onBannerShow();
    void onVedioAdEnd();

private:
    friend class CSingleton<CAndroidIosDelegate>;
    CAndroidIosDelegate() = default;
};
