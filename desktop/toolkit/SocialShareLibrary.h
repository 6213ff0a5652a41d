#pragma once

// The desktop side of "cn/quendrix/toolkit/SocialShareLibrary": invitations and shares are
// logged and reported as sent; the feedback mail is logged, never opened.
class SocialShareLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/toolkit/SocialShareLibrary";
    static void registerMethods();
};
