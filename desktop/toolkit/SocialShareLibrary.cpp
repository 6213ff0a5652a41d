/*
 * Answers the toolkit's Java share, invitation and feedback calls on the desktop.
 * registerMethods() binds each Java method name to a lambda, and the calls arrive through the
 * engine's bridge from then on. Shares end in a log line and a success callback, and invitations
 * go through the clipboard before theirs. Feedback turns a setting into a checked mailto URL and
 * gives it to a replaceable opener. Success callbacks are posted to the Java thread instead of
 * being called inside the request.
 */
#include "desktop/toolkit/SocialShareLibrary.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "common/CStrinCfg.h"
#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/StandInClock.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Settings.h"

using engine::JniHelper;

namespace {

const char* const kTag = "toolkit";

void reportShared()
{
    // The two nulls fill the environment and class parameters that JNI gives every static native
    // method; no Java VM makes this call.
    StandInClock::onJavaThread([] { Java_cn_quendrix_toolkit_SocialShareLibrary_onShareSuccess(nullptr, nullptr); });
}

SocialShareLibrary::UrlOpener& opener()
{
    // Built on first use, so the opener can be set at any point of start-up. It begins empty,
    // which contactUs() takes as "use SDL".
    static SocialShareLibrary::UrlOpener o;
    return o;
}

bool openWithSdl(const std::string& url)
{
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    engine::log::warn(kTag, "the mail program could not be opened: %s", SDL_GetError());
    return false;
}

// The phone's invitation becomes text to paste anywhere: the invitation and its link.
void invite(const std::string& link)
{
    const std::string text = getLocalString("toolkit_invite_text") + "\n" + link;
    // SDL returns 0 for success. On failure the player sees no toast and the game gets no success
    // callback, so an invitation counts only once its text is on the clipboard.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log::warn(kTag, "the invitation could not be copied: %s", SDL_GetError());
        return;
    }
    engine::log::info(kTag, "invitation copied to the clipboard");
    FunctionLibrary::alert(getLocalString("toolkit_invite_copied"));
    StandInClock::onJavaThread([] { Java_cn_quendrix_toolkit_SocialShareLibrary_onInviteSuccess(nullptr, nullptr); });
}

} // namespace

std::string SocialShareLibrary::contactUrl(const std::string& setting)
{
    std::string address = setting;
    // The setting may hold the bare address or the full URL. The prefix is matched in lower case
    // only: "MAILTO:" stays in place, and its colon then fails the character check.
    if (address.compare(0, 7, "mailto:") == 0)
        address.erase(0, 7);
    // One plain address: a local part, '@' and a domain, of the characters addresses use.
    const size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos)
        return std::string();
    for (char c : address) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("@.-_+", c) != nullptr;
        if (!plain)
            return std::string();
    }
    return "mailto:" + address;
}

void SocialShareLibrary::contactUs()
{
    const std::string url = contactUrl(engine::Settings::get(CONTACT_MAIL_SETTING));
    // Unset and malformed settings look the same here, which is why the log line names both
    // causes.
    if (url.empty()) {
        engine::log::info(kTag, "no contact address is set (%s holds none, or not a plain mail address)",
                          CONTACT_MAIL_SETTING);
        FunctionLibrary::alert(getLocalString("toolkit_contact_unset"));
        return;
    }
    // An empty std::function tests false, so a null given to setUrlOpener() leads back to SDL.
    const bool opened = opener() ? opener()(url) : openWithSdl(url);
    if (!opened)
        FunctionLibrary::alert(getLocalString("toolkit_contact_failed"));
}

void SocialShareLibrary::setUrlOpener(UrlOpener o) { opener() = std::move(o); }

void SocialShareLibrary::registerMethods()
{
    const std::string c = CLASS_PATH;
    // Each descriptor lists as many strings as its lambda takes; change the two together. The
    // second string of an invitation is ignored.
    JniHelper::registerStaticMethod(c, "inviteFriend", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    [](const std::string& link, const std::string&) { invite(link); });
    JniHelper::registerStaticMethod(c, "feedback", "()V", [] { contactUs(); });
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
    // The image comes second here, where twitterShare has the link.
    JniHelper::registerStaticMethod(c, "systemShare", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    [](const std::string& text, const std::string& image, const std::string& extra) {
                                        engine::log::info(kTag, "share sheet: %s | %s | %s", text.c_str(),
                                                          image.c_str(), extra.c_str());
                                        reportShared();
                                    });
    JniHelper::registerStaticMethod(c, "getSharePlatform", "()I", [] { return 0; });
    JniHelper::registerStaticMethod(c, "alert", "(Ljava/lang/String;)V",
                                    [](const std::string& text) { FunctionLibrary::alert(text); });
}
