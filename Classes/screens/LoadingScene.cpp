/*
 * Shows the splash, starts the loading work and changes to the home scene once the home texture
 * has come back. onEnter starts the note preload, the texture load and the record request, but
 * only the texture's callback leads on to startGame. The record reply takes its own path, into the
 * challenge models, and ends in a notification.
 */
#include "screens/LoadingScene.h"

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "language/MultiLanguageManager.h"
#include "midi/MIDIDriver.h"
#include "myad/CWorldBestRecordManager.h"
#include "screens/home/HomeScene.h"
#include "screens/over/SongResultsFactory.h"

using namespace engine;

void LoadingScene::onEnter()
{
    CSceneEx::onEnter();
    // Cleared before the load is requested, so startGame cannot pass on a value left from an
    // earlier entry.
    m_isHomeTextureLoaded = false;

    const Size win = SceneManager::getInstance()->getVisibleSize();
    // Added before the logo, so the logo is drawn on top of the white.
    addChild(LayerColor::create(Color4B(255, 255, 255, 255), win.width, win.height));

    if (Sprite* logo = Sprite::create(kSplashLogo)) {
        logo->setPosition(Vec2(win.width / 2, win.height / 2));
        addChild(logo);
    }

    SongManager::getInstance()->startPreloadingNotes();
    SongResultsFactory::install();

    // A load that completes after the scene is gone (the engine torn down first) reaches nothing.
    std::weak_ptr<bool> alive = m_alive;
    // The callback keeps a weak pointer because a shared one would itself keep the flag alive, and
    // expired() would never turn true.
    TextureCache::getInstance()->addImageAsync(kHomeTexture, [this, alive](Texture* texture) {
        if (!alive.expired())
            loadedCallback(texture);
    });
    CWorldBestRecordManager::getInstance()->listBestRecords(kRecordSerial, &LoadingScene::onWorldBestRecordsListed);
}

void LoadingScene::onExit()
{
    CSceneEx::onExit();
}

void LoadingScene::loadedCallback(Texture* texture)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // A sheet picture that did not load hands on no texture: the sheet is then read by its
    // property list alone, which names its picture, so the home screen still draws.
    if (texture != nullptr)
        frames->addSpriteFramesWithFile(kHomeSheet, texture);
    else
        frames->addSpriteFramesWithFile(kHomeSheet);
    frames->addSpriteFramesWithFile(kChallengeSheet);
    frames->addSpriteFramesWithFile(kEffectsSheet);
    // Must come before the home scene is built, since home items such as DailyGiftItem ask this
    // manager for their font.
    MultiLanguageManager::getInstance()->init(kLanguageList);
    SongRecordManager::getInstance();
    MIDIDriver::getInstance()->startNoteOffUpdate();
    // Set before startGame is called below, which returns at once while the flag is false.
    m_isHomeTextureLoaded = true;
    AudioEngine::getInstance()->setEffectsVolume(kEffectsVolume);
    AudioEngine::getInstance()->preloadEffect(kErrorEffect);
    startGame(0);
}

void LoadingScene::startGame(float /*dt*/)
{
    if (!m_isHomeTextureLoaded)
        return;
    if (HomeScene* home = HomeScene::create())
        SceneManager::getInstance()->replaceScene(home);
    else
        log::error("loading", "the home scene could not be built; staying on the splash");
}

void LoadingScene::onWorldBestRecordsListed(bool success, std::list<WorldBestRecordModel> records)
{
    // A failed reply leaves the synced flag as it was and posts nothing.
    if (!success)
        return;
    GameData::getInstance()->setIsWorldBestRecordSynced(true);
    for (const WorldBestRecordModel& record : records) {
        // Values of 0 or less are not stored: of 120, 0 and -1 only 120 reaches its challenge, and
        // the others keep what they had.
        if (record.bestRecord <= 0)
            continue;
        // A type without a challenge is passed over, and the rest of the list is still handled.
        if (ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(record.type))
            challenge->setWorldBestRecord(record.bestRecord);
    }
    // Posted after the loop, so a listener that reads the challenges finds the whole reply stored.
    NotificationCenter::getInstance()->postNotification(kNotifySync);
}
