#include "desktop/toolkit/SocialShareLibrary.h"

#include <string>

#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/StandInClock.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"

using engine::JniHelper;

namespace {

const char* const kTag = "toolkit";

void reportShared()
{
    StandInClock::onJavaThread([] { Java_cn_quendrix_toolkit_SocialShareLibrary_onShareSuccess(nullptr, nullptr); });
}

} // namespace

void SocialShareLibrary::registerMethods()
{
    const std::string c = CLASS_PATH;
    JniHelper::registerStaticMethod(c, "inviteFriend", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    [](const std::string& link, const std::string& image) {
                                        engine::log::info(kTag, "invite (not sent from the desktop): %s, %s",
                                                          link.c_str(), image.c_str());
                                        StandInClock::onJavaThread([] {
                                            Java_cn_quendrix_toolkit_SocialShareLibrary_onInviteSuccess(nullptr, nullptr);
                                        });
                                    });
    JniHelper::registerStaticMethod(c, "feedback", "()V",
                                    [] { engine::log::info(kTag, "feedback mail (not opened on the desktop)"); });
    JniHelper::registerStaticMethod(
        c, "facebookShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        [](const std::string& text, const std::string& link, const std::string& image, const std::string& extra) {
            engine::log::info(kTag, "share to Facebook: %s | %s | %s | %s", text.c_str(), link.c_str(), image.c_str(),
                              extra.c_str());
            reportShared();
        });
    JniHelper::registerStaticMethod(c, "twitterShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    [](const std::string& text, const std::string& link, const std::string& image) {
                                        engine::log::info(kTag, "share to Twitter: %s | %s | %s", text.c_str(),
                                                          link.c_str(), image.c_str());
                                        reportShared();
                                    });
    JniHelper::registerStaticMethod(c, "systemShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    [](const std::string& text, const std::string& image, const std::string& extra) {
                                        engine::log::info(kTag, "share sheet: %s | %s | %s", text.c_str(),
                                                          image.c_str(), extra.c_str());
                                        reportShared();
                                    });
    JniHelper::registerStaticMethod(c, "getSharePlatform", "()I", [] { return 0; });
    JniHelper::registerStaticMethod(c, "alert", "(Ljava/lang/String;)V", [](const std::string& text) {
        engine::log::info(kTag, "alert: %s", text.c_str());
    });
}
