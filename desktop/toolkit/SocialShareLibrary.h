#pragma once

#include <functional>
#include <string>

// The desktop side of "cn/quendrix/toolkit/SocialShareLibrary". Shares are logged and reported
// as sent. An invitation is copied to the clipboard with a toast saying so. The feedback mail
// opens the desktop's mail program on the address the deployment sets; without one, a toast
// says so. Nothing leaves the computer but by the player's own click.
class SocialShareLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/toolkit/SocialShareLibrary";
    static constexpr const char* CONTACT_MAIL_SETTING = "LUMBRASTEL_CONTACT_MAIL";

    // Opens a URL on the desktop; true when it could. The default is SDL_OpenURL.
    using UrlOpener = std::function<bool(const std::string&)>;

    static void registerMethods();
    // Null restores SDL_OpenURL (tests give their own, so that nothing opens).
    static void setUrlOpener(UrlOpener opener);
    // The feedback mail: "mailto:" the contact address in the mail program, or a toast.
    static void contactUs();
    // The address as the mail program gets it, "mailto:..."; empty when the setting is unset
    // or is not a plain mail address (nothing else may reach the desktop's opener).
    static std::string contactUrl(const std::string& address);
};
