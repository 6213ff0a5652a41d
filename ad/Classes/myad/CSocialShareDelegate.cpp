/*
 * Passes invitations, feedback, alerts and shares to static methods of one Java class, and brings
 * the Java side's reports back to functions stored on the single delegate. Outgoing calls look up
 * the method by name and signature in m_javaClassName. Incoming reports enter through the exported
 * C functions, which queue the work for the engine thread, where the matching on... method runs
 * the stored function if one is set.
 */
#include "myad/CSocialShareDelegate.h"

#include "myad/AdSupport.h"
#include "myad/SocialShareInfo.h"

using adsupport::callVoid;
using adsupport::performInEngineThread;
using engine::JniHelper;
using engine::JniMethodInfo;

CSocialShareDelegate* CSocialShareDelegate::getInstance()
{
    static CSocialShareDelegate instance;
    return &instance;
}

// The class name must be in place before the first call, as each call into Java is looked up in
// it.
CSocialShareDelegate::CSocialShareDelegate() { setJavaClassName(kClassName); }

void CSocialShareDelegate::inviteFriend(const char* inviteLink, const char* previewImageUrl)
{
    // Null pointers become empty strings, because building a std::string from null is undefined.
    callVoid(m_javaClassName, "inviteFriend", "(Ljava/lang/String;Ljava/lang/String;)V",
             std::string(inviteLink ? inviteLink : ""), std::string(previewImageUrl ? previewImageUrl : ""));
}

void CSocialShareDelegate::doFeedback() { callVoid(m_javaClassName, "feedback", "()V"); }

void CSocialShareDelegate::socialShare(const SocialShareInfo& info)
{
    // Each platform gets only the parts its Java method takes: Twitter goes without the extra
    // text, the system share without the link. An unknown platform does nothing, and neither
    // callback is run for it here.
    switch (info.m_platform) {
    case SocialShareInfo::kPlatformFacebook:
        facebookShare(info.m_shareText, info.m_linkUrl, info.m_imageUrl, info.m_extraText);
        break;
    case SocialShareInfo::kPlatformTwitter:
        twitterShare(info.m_shareText, info.m_linkUrl, info.m_imageUrl);
        break;
    case SocialShareInfo::kPlatformSystem:
        systemShare(info.m_shareText, info.m_imageUrl, info.m_extraText);
        break;
    default:
        break;
    }
}

void CSocialShareDelegate::facebookShare(const std::string& text, const std::string& link, const std::string& imageUrl,
                                         const std::string& extraText)
{
    callVoid(m_javaClassName, "facebookShare",
             "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", text, link, imageUrl,
             extraText);
}

void CSocialShareDelegate::twitterShare(const std::string& text, const std::string& link, const std::string& imageUrl)
{
    callVoid(m_javaClassName, "twitterShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", text, link,
             imageUrl);
}

void CSocialShareDelegate::systemShare(const std::string& text, const std::string& imageUrl,
                                       const std::string& extraText)
{
    callVoid(m_javaClassName, "systemShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", text,
             imageUrl, extraText);
}

int CSocialShareDelegate::getSharePlatform()
{
    JniMethodInfo info;
    // Zero is returned when the Java method cannot be found, so a caller cannot tell that case
    // from a zero answered by Java.
    if (!JniHelper::getStaticMethodInfo(info, m_javaClassName, "getSharePlatform", "()I"))
        return 0;
    return JniHelper::callStaticIntMethod(info);
}

void CSocialShareDelegate::alert(const std::string& text)
{
    callVoid(m_javaClassName, "alert", "(Ljava/lang/String;)V", text);
}

void CSocialShareDelegate::onShareSuccess()
{
    // A copy is run, so the callback may replace or clear m_shareSuccessCallback without
    // destroying the function that is still executing.
    std::function<void()> callback = m_shareSuccessCallback;
    if (callback)
        callback();
}

void CSocialShareDelegate::onShareError(const std::string& message)
{
    // Copied for the same reason as in onShareSuccess; an error with no function stored is
    // dropped.
    std::function<void(const std::string&)> callback = m_shareErrorCallback;
    if (callback)
        callback(message);
}

void CSocialShareDelegate::onInviteSuccess()
{
    std::function<void()> callback = m_inviteSuccessCallback;
    if (callback)
        callback();
}

extern "C" {

void Java_cn_quendrix_toolkit_SocialShareLibrary_onShareSuccess(void*, void*)
{
    // The instance is fetched inside the queued function, so the delegate and its callbacks are
    // touched on the engine thread only.
    performInEngineThread([] { CSocialShareDelegate::getInstance()->onShareSuccess(); });
}

void Java_cn_quendrix_toolkit_SocialShareLibrary_onShareError(void*, void*, const char* message)
{
    // The queued function runs later, when the caller's characters may be gone, so it owns a copy;
    // a null message turns into an empty one.
    std::string copy = message ? message : "";
    performInEngineThread([copy] { CSocialShareDelegate::getInstance()->onShareError(copy); });
}

void Java_cn_quendrix_toolkit_SocialShareLibrary_onInviteSuccess(void*, void*)
{
    performInEngineThread([] { CSocialShareDelegate::getInstance()->onInviteSuccess(); });
}

} // extern "C"
