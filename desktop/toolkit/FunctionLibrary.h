#pragma once

#include <string>

// The desktop side of "cn/quendrix/toolkit/FunctionLibrary": analytics events to a JSON-lines
// file, ads as plain placeholders over the game, alerts as a short toast strip, a thank-you
// toast for rating, the feedback mail as the share library opens it, and the store's links
// logged, never opened.
class FunctionLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/toolkit/FunctionLibrary";
    static constexpr const char* INTERSTITIAL_PANEL = "toolkit.interstitial";
    // How long an interstitial or video placeholder shows before its report.
    static constexpr float kAdShowSeconds = 1.0f;
    // How long a requested interstitial takes to load.
    static constexpr float kAdLoadSeconds = 0.5f;
    static constexpr float kAlertSeconds = 2.0f;
    static constexpr float kBannerHeight = 100.0f;  // in points, the placeholder strip's height

    // Registers every method with the engine's Java bridge; the first interstitial starts loading.
    static void registerMethods();

    // A short toast in the middle of the window, as the Java side's alert shows.
    static void alert(const std::string& text);

    // What the stand-in holds, for the desktop's debug views and tests.
    static bool isBannerVisible();
    static bool isBannerAtTop();
    static bool isFullAdLoaded();
    static int getHorizontalAlignment();
    static const std::string& getLastAlert();
    // Forgets the state (tests).
    static void reset();
};
