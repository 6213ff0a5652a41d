/*
 * Passes the game's requests to the Java side, largely through CAndroidIosDelegate, and brings
 * Java's reports back to the game's callbacks. Many methods are plain forwards; the state kept
 * here is the banner position and visibility last asked for, the vibration switch and the
 * callbacks. Reports enter through the exported functions at the end, which move the work to the
 * engine thread. Banner and interstitial reports then wait briefly on the scheduler before their
 * callbacks run, while the video callback runs directly.
 */
#include "myad/CPlatformDelegate.h"

#include "engine/actions/CallFunc.h"
#include "engine/events/NotificationCenter.h"
#include "engine/jni/JniHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemUtils.h"
#include "myad/AdSupport.h"
#include "myad/CAndroidIosDelegate.h"
#include "myad/CJavaHelper.h"

using adsupport::performInEngineThread;

namespace {

CAndroidIosDelegate* bridge() { return CAndroidIosDelegate::getInstance(); }

engine::Scheduler* scheduler() { return engine::SceneManager::getInstance()->getScheduler(); }

} // namespace

CPlatformDelegate* CPlatformDelegate::getInstance()
{
    static CPlatformDelegate instance;
    return &instance;
}

CPlatformDelegate::CPlatformDelegate()
{
    m_enableShake = getEnableShake();
    // doCopyPictureToPhoto reads this name back to find its Java method, so it has to be set
    // before the first such call.
    CJavaHelper::getInstance()->setClassName(kClassName);
}

CPlatformDelegate::~CPlatformDelegate() = default;

void CPlatformDelegate::setBannerShowCall(engine::CallFunc* action) { m_bannerShowCall = action; }
void CPlatformDelegate::setRateTouchCallBack(engine::CallFunc* action) { m_rateTouchCall = action; }

void CPlatformDelegate::doEventByName(const std::string& event) { bridge()->doEventByName(event); }
void CPlatformDelegate::doEventVaule(const std::string& event, int value) { bridge()->doEventVaule(event, value); }
void CPlatformDelegate::doEventPageStart(const std::string& page) { bridge()->doEventPageStart(page); }
void CPlatformDelegate::doEventPageEnd(const std::string& page) { bridge()->doEventPageEnd(page); }
void CPlatformDelegate::doShowInterstitialAd() { bridge()->doShowFullAd(true); }
void CPlatformDelegate::doRequestFullAd() { bridge()->doRequestFullAd(); }
bool CPlatformDelegate::isFullAdFinished() { return bridge()->isFullAdFinished(); }
bool CPlatformDelegate::getCanPlayVedio() { return bridge()->canShowVedioAd(); }
void CPlatformDelegate::doShowVedioAd() { bridge()->doShowVedioAd(); }

void CPlatformDelegate::setBannerVisible(bool visible)
{
    // Remembered because _BannerShowcCall tests it when a banner appears later.
    m_bannerIsVisible = visible;
    bridge()->setBannerVisible(visible);
}

void CPlatformDelegate::setBannerIsAtTop(bool top)
{
    m_bannerIsAtTop = top;
    bridge()->setBannerIsTop(top);
}

void CPlatformDelegate::setHalfBannerAdVisiable(bool visible) { bridge()->setHalfBannerAdVisiable(visible); }
float CPlatformDelegate::getBannerHeight() { return bridge()->getBannerHeight(); }
void CPlatformDelegate::doSetHorizontalAlignment(EHAligment alignment) { bridge()->setHorizontalAlignment(alignment); }

void CPlatformDelegate::doRate()
{
    if (m_rateTouchCall)
        m_rateTouchCall->execute();
    bridge()->doRate();
}

void CPlatformDelegate::doOpenStoreUrl(const std::string& url) { bridge()->doOpenStoreUrl(url); }
void CPlatformDelegate::doListDeveloperApps(const std::string& developer) { bridge()->doListDeveloperApps(developer); }
void CPlatformDelegate::doSendEmail() { bridge()->doSendEmail(); }
void CPlatformDelegate::doAlert(const std::string& text) { bridge()->alert(text); }

void CPlatformDelegate::doShake(int milliseconds)
{
    if (m_enableShake)
        bridge()->doShake(milliseconds);
}

void CPlatformDelegate::setEnableShake(bool enable)
{
    // doShake goes by the field, while the stored value brings the setting back at the next start,
    // so both change together.
    m_enableShake = enable;
    engine::KeyValueStore::getInstance()->setBoolForKey(kEnableShakeKey, enable);
}

bool CPlatformDelegate::getEnableShake()
{
    // Reads the store, not m_enableShake. A key that was never written gives false, so vibration
    // is off until it is switched on.
    return engine::KeyValueStore::getInstance()->getBoolForKey(kEnableShakeKey, false);
}

void CPlatformDelegate::showAppWall() { bridge()->showAppWall(); }

void CPlatformDelegate::doShareImage(const std::string& first, const std::string& second, const std::string& third)
{
    bridge()->doShareImage(first, second, third);
}

// Calls Java directly instead of through the bridge. The signature text stands for two strings in
// and a boolean out, and has to change along with copyToPhoto. False means either that the method
// was not found or that Java itself returned false.
bool CPlatformDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& fileName)
{
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, CJavaHelper::getInstance()->getClassName(), "copyToPhoto",
                                                "(Ljava/lang/String;Ljava/lang/String;)Z"))
        return false;
    return engine::JniHelper::callStaticBooleanMethod(info, path, fileName);
}

// Turns the Java side's "name;..." entries into a comma-separated list of names, keeping entries
// that contain the filter anywhere. With the filter "quendrix",
// "A;cn.quendrix.a,;cn.quendrix.b,C;org.c" gives "A": the second entry has no name and the third
// does not match. If no name is left the result is the word "null", not an empty text.
std::string CPlatformDelegate::getInstalledGames(const std::string& filter)
{
    std::string list = bridge()->getInstallApps();
    // The toolkit's splitter keeps only pieces that a separator follows; closing the list here
    // keeps its last entry too, whether or not the Java side ended it with ",".
    if (!list.empty() && list.back() != ',')
        list += ',';
    std::string result;
    for (const std::string& piece : splitString(list, ",")) {
        if (piece.find(filter) == std::string::npos)
            continue;
        const size_t p = piece.find(';');
        // The name is everything before the first ";", no character less: an entry without a
        // name adds nothing.
        if (p == std::string::npos || p == 0)
            continue;
        // The comma goes in before a further name, so the result never ends with one.
        if (!result.empty())
            result += ",";
        result += piece.substr(0, p);
    }
    return result.empty() ? std::string("null") : result;
}

std::string CPlatformDelegate::getInstallAppPackages() { return bridge()->getInstallApps(); }
std::string CPlatformDelegate::getOnlineParam(const std::string& key) { return bridge()->getOnlineParam(key); }
std::string CPlatformDelegate::getDeviceIdentify() { return bridge()->getDeviceIdentify(); }

void CPlatformDelegate::onBannerShow()
{
    m_isBannerShow = true;
    // _BannerShowcCall unschedules itself as its first step, so one schedule leads to a single
    // run.
    scheduler()->schedule(schedule_selector(CPlatformDelegate::_BannerShowcCall), this, kBannerShowDelay, false);
}

// The order matters to listeners: the notifications go out first, then an unwanted banner is
// hidden, and m_bannerShowCall runs last, after the visibility has been put right.
void CPlatformDelegate::_BannerShowcCall(float)
{
    scheduler()->unschedule(schedule_selector(CPlatformDelegate::_BannerShowcCall), this);
    engine::NotificationCenter::getInstance()->postNotification("BannerShow");
    engine::NotificationCenter::getInstance()->postNotification("BannerShow2");
    // A banner that the Java side shows while the game wants it hidden is hidden again.
    if (!m_bannerIsVisible)
        setBannerVisible(false);
    if (m_bannerShowCall)
        m_bannerShowCall->execute();
}

void CPlatformDelegate::doVedioPlayCallBack()
{
    // A copy runs, so the callback may replace or clear the stored one.
    std::function<void()> callback = m_vedioPlayEndCallback;
    if (callback)
        callback();
}

void CPlatformDelegate::onFullAdClose()
{
    // Tested when the report arrives, so a callback set after that waits for the next closed ad.
    if (!m_fullAdClosedCallback)
        return;
    scheduler()->schedule(schedule_selector(CPlatformDelegate::onFullAdDelayCall), this, kFullAdClosedDelay, 1, 0.0f,
                          false);
}

void CPlatformDelegate::onFullAdDelayCall(float)
{
    scheduler()->unschedule(schedule_selector(CPlatformDelegate::onFullAdDelayCall), this);
    // Taken out and cleared before the call, so a new callback set from inside it is not wiped
    // afterwards. The explicit nullptr is needed because a moved-from std::function has an
    // unspecified value.
    std::function<void()> callback = std::move(m_fullAdClosedCallback);
    m_fullAdClosedCallback = nullptr;
    if (callback)
        callback();
}

extern "C" {

// Java links to these functions by name, which spells out package, class and method, so a rename
// on one side breaks the link. The work is handed to the engine thread because the state it
// touches has no locking.
void Java_cn_quendrix_toolkit_FunctionLibrary_onBannerShow(void*, void*)
{
    performInEngineThread([] { CAndroidIosDelegate::getInstance()->onBannerShow(); });
}

void Java_cn_quendrix_toolkit_FunctionLibrary_onVedioAdEnd(void*, void*)
{
    performInEngineThread([] { CAndroidIosDelegate::getInstance()->onVedioAdEnd(); });
}

void Java_cn_quendrix_toolkit_FunctionLibrary_onInterstitialClosed(void*, void*)
{
    // Goes straight to this class, while the banner and video reports enter through
    // CAndroidIosDelegate.
    performInEngineThread([] { CPlatformDelegate::getInstance()->onFullAdClose(); });
}

} // extern "C"
