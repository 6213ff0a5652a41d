/*
 * Calls five toolkit libraries in turn, each binding its own Java methods, and keeps no state
 * itself.
 */
#include "desktop/toolkit/ToolkitStandIns.h"

#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/toolkit/GameServiceLibrary.h"
#include "desktop/toolkit/MyAppLibrary.h"
#include "desktop/toolkit/RewardedAdsLibrary.h"
#include "desktop/toolkit/SocialShareLibrary.h"

void ToolkitStandIns::registerAll()
{
    // Besides binding methods, this starts the first interstitial loading, so a repeated call is
    // not harmless.
    FunctionLibrary::registerMethods();
    RewardedAdsLibrary::registerMethods();
    SocialShareLibrary::registerMethods();
    GameServiceLibrary::registerMethods();
    MyAppLibrary::registerMethods();
}
