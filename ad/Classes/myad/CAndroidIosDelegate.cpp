/*
 * Turns each platform request into one call of a static Java method, choosing the CJavaHelper
 * function whose JNI signature fits the arguments and the result. No state is kept here: the Java
 * class is the one set in CJavaHelper, which must be set first. The last two methods run the other
 * way and pass reports on to CPlatformDelegate.
 */
#include "myad/CAndroidIosDelegate.h"

#include "myad/CJavaHelper.h"
#include "myad/CPlatformDelegate.h"

namespace {
CJavaHelper* java() { return CJavaHelper::getInstance(); }
} // namespace

// The quoted name is what JNI looks up, so it must equal the Java method's name letter for letter,
// whatever the C++ method is called.
void CAndroidIosDelegate::doEventByName(const std::string& event) { java()->callStaticVoidStringFunction("doEventByName", event); }
void CAndroidIosDelegate::doEventVaule(const std::string& event, int value)
{
    // Goes through an int helper, so a missing Java method shows a message box here, while
    // doEventByName passes over it silently.
    java()->callStaticVoidString_IntFunction("doEventVaule", event, value);
}
void CAndroidIosDelegate::doEventPageStart(const std::string& page) { java()->callStaticVoidStringFunction("doEventPageStart", page); }
void CAndroidIosDelegate::doEventPageEnd(const std::string& page) { java()->callStaticVoidStringFunction("doEventPageEnd", page); }
void CAndroidIosDelegate::doShowFullAd(bool show) { java()->callStaticVoidBoolFunction("doShowFullAd", show); }
void CAndroidIosDelegate::doRequestFullAd() { java()->callStaticVoidVoidFunction("doRequestFullAd"); }
// False means either that the ad is not finished or that the Java method was not found; a caller
// cannot tell the two apart.
bool CAndroidIosDelegate::isFullAdFinished() { return java()->callStaticBoolVoidFunction("isFullAdFinished"); }
bool CAndroidIosDelegate::canShowVedioAd() { return java()->callStaticBoolVoidFunction("canShowVedioAd"); }
void CAndroidIosDelegate::doShowVedioAd() { java()->callStaticVoidVoidFunction("doShowVedioAd"); }
void CAndroidIosDelegate::setBannerVisible(bool visible) { java()->callStaticVoidBoolFunction("setBannerVisible", visible); }
void CAndroidIosDelegate::setBannerIsTop(bool top) { java()->callStaticVoidBoolFunction("setBannerIsTop", top); }
void CAndroidIosDelegate::setHalfBannerAdVisiable(bool visible)
{
    java()->callStaticVoidBoolFunction("setHalfBannerAdVisiable", visible);
}
// Gives 0 when the Java method is not found, the same as a banner without height.
float CAndroidIosDelegate::getBannerHeight() { return java()->callStaticFloatVoidFunction("getBannerHeight"); }
void CAndroidIosDelegate::setHorizontalAlignment(int alignment)
{
    java()->callStaticVoidIntFunction("setHorizontalAlignment", alignment);
}
void CAndroidIosDelegate::doRate() { java()->callStaticVoidVoidFunction("doRate"); }
void CAndroidIosDelegate::doOpenStoreUrl(const std::string& url) { java()->callStaticVoidStringFunction("doOpenStoreUrl", url); }
void CAndroidIosDelegate::doListDeveloperApps(const std::string& developer)
{
    java()->callStaticVoidStringFunction("doListDeveloperApps", developer);
}
void CAndroidIosDelegate::doSendEmail() { java()->callStaticVoidVoidFunction("doSendEmail"); }
void CAndroidIosDelegate::alert(const std::string& text) { java()->callStaticVoidStringFunction("alert", text); }
void CAndroidIosDelegate::doShake(int milliseconds) { java()->callStaticVoidIntFunction("doShake", milliseconds); }
void CAndroidIosDelegate::showAppWall() { java()->callStaticVoidVoidFunction("showAppWall"); }
void CAndroidIosDelegate::doShareImage(const std::string& first, const std::string& second, const std::string& third)
{
    java()->callStaticVoidString3Function("doShareImage", first, second, third);
}
// The Java name starts with a capital G, unlike the C++ one, and so do the two other text getters
// below. Empty text comes back when the method is not found.
std::string CAndroidIosDelegate::getInstallApps() { return java()->callStaticStringVoidFunction("GetInstallApps"); }
std::string CAndroidIosDelegate::getOnlineParam(const std::string& key)
{
    return java()->callStaticString_StringFunction("GetOnlineParam", key);
}
std::string CAndroidIosDelegate::getDeviceIdentify() { return java()->callStaticStringVoidFunction("GetDeviceIdentify"); }

void CAndroidIosDelegate::onBannerShow() { CPlatformDelegate::getInstance()->onBannerShow(); }
void CAndroidIosDelegate::onVedioAdEnd() { CPlatformDelegate::getInstance()->doVedioPlayCallBack(); }
