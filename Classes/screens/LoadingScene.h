#pragma once

#include <list>
#include <memory>

#include "common/CSceneEx.h"
#include "myad/WorldBestRecordModel.h"

namespace engine {
class Texture;
}

// The first scene: a white splash while the home sheet loads, then the home scene. The note
// preload and the world records are started here and not awaited; the record reply is
// handled here for the whole run.
class LoadingScene : public CSceneEx {
public:
    static constexpr const char* kSplashLogo = "splash_logo.png";
    static constexpr const char* kHomeTexture = "img/home.png";
    static constexpr const char* kHomeSheet = "img/home.plist";
    static constexpr const char* kChallengeSheet = "img/challenge.plist";
    static constexpr const char* kEffectsSheet = "img/effects.plist";
    static constexpr const char* kLanguageList = "data/language_support.json";
    static constexpr const char* kErrorEffect = "audio/error_piano.mp3";
    static constexpr const char* kRecordSerial = "Android_Lumbrastel";
    static constexpr const char* kNotifySync = "sync";
    // Louder than the mixer's unit on purpose: the mixer clamps what it cannot give.
    static constexpr float kEffectsVolume = 2.0f;

    CREATE_FUNC(LoadingScene)

    void onEnter() override;
    void onExit() override;

    void loadedCallback(engine::Texture* texture);
    void startGame(float dt);
    bool getIsHomeTextureLoaded() const { return m_isHomeTextureLoaded; }

    // The world-record reply. It refers to no scene, so a reply that comes after the
    // splash has gone is still stored.
    static void onWorldBestRecordsListed(bool success, std::list<WorldBestRecordModel> records);

private:
    bool m_isHomeTextureLoaded = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
