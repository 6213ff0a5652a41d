/*
 * Keeps the tint switch in memory and in the key-value store together, and paces the interstitial
 * ads.
 */
#include "LittleGames/colorrow/CGameDataMgr.h"

#include "LittleGames/LittleGames_GameData.h"
#include "engine/storage/KeyValueStore.h"
#include "myad/CPlatformDelegate.h"

CGameDataMgr::CGameDataMgr()
{
    m_isChangeBlockColor = engine::KeyValueStore::getInstance()->getBoolForKey(kTintKey, false);
}

void CGameDataMgr::setIsChangeBlockColor(bool on)
{
    m_isChangeBlockColor = on;
    engine::KeyValueStore::getInstance()->setBoolForKey(kTintKey, on);
}

void CGameDataMgr::doUpdateFullAdCount()
{
    // The new count is stored before the test: 4 becomes 5 and asks for an ad, 5 becomes 6 and
    // does not.
    const int count = LittleGames_GameData::getInstance()->getCountNumber() + 1;
    LittleGames_GameData::getInstance()->setCountNumber(count);
    if (count % kAdEvery == 0)
        CPlatformDelegate::getInstance()->doShowInterstitialAd();
}
