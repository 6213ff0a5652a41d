#pragma once

// What the player profile asks of the platform's ad facade to pace interstitials and show
// the banner. The facade registers itself with setInstance when it is made; until then no
// interstitial is ever loaded and the requests go nowhere.
class AdPlatform {
public:
    virtual ~AdPlatform() = default;

    // An interstitial is loaded and can be shown.
    virtual bool isFullAdFinished() = 0;
    virtual void doShowInterstitialAd() = 0;
    // Preload the next interstitial.
    virtual void doRequestFullAd() = 0;
    virtual void setBannerVisible(bool visible) = 0;

    // Not owned; null until the facade registers.
    static AdPlatform* getInstance() { return s_instance; }
    static void setInstance(AdPlatform* platform) { s_instance = platform; }

private:
    static inline AdPlatform* s_instance = nullptr;
};
