#pragma once

// The desktop side of "cn/quendrix/toolkit/RewardedAdsLibrary": a video is "loaded" a short
// while after start and after each showing; showing it draws a placeholder for about a second,
// then reports it watched. A tap on the placeholder closes it early and reports it cancelled.
class RewardedAdsLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/toolkit/RewardedAdsLibrary";
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr const char* PANEL_NAME = "toolkit.rewarded";

    static void registerMethods();
    static bool isLoaded();
    static bool isShowing();
    // Closes a showing video before its end, as the player's tap does.
    static void dismiss();
};
