/*
 * Offers the rate prompt and the rewarded video without relying on the results scene to survive.
 * The video's handler is kept in the ads delegate, so it captures copies and a weak pointer.
 */
#include "screens/over/ResultsOffers.h"

#include <string>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "rate/RateUsDialog.h"

using namespace engine;

void showResultsRateDialog(int zOrder)
{
    RateUsDialog* dialog = RateUsDialog::create();
    Scene* running = SceneManager::getInstance()->getRunningScene();
    if (dialog == nullptr || running == nullptr)
        return;
    dialog->setConfirmCallback([](Ref*) { CPlatformDelegate::getInstance()->doRate(); });
    running->addChild(dialog, zOrder);
}

void showResultsVideo(const char* event, std::weak_ptr<bool> alive, int reward, std::function<void()> onViewed)
{
    const std::string name = event;
    CAdsDelegate::getInstance()->m_viewedCallback = [name, alive, reward, onViewed]() {
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        CPlatformDelegate::getInstance()->doEventByName(name);
        // The reward is paid on one path only: here when the scene can't take it, otherwise by
        // onViewed(), which must add the gold itself.
        if (alive.expired() || !CAdsDelegate::getInstance()->getIsCurrentSceneActive()) {
            SongManager::getInstance()->playEffect("audio/bonus_diamond.mp3");
            GameData::getInstance()->addGoldNum(reward);
            return;
        }
        onViewed();
    };
    // Requested last, so the handler is in place before the video can finish.
    CAdsDelegate::getInstance()->showReardedAd();
}
