#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "LittleGames/CGameBlockColorConfig.h"
#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/ObstacleManaer.h"
#include "app/ResourceKey.h"
#include "gui/zemDataDecode.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/storage/KeyValueStore.h"
#include "myad/CPlatformDelegate.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace minitest {

// A fresh engine and writable folder, the shipped resources with the mini-games' search
// paths, and online parameters the test chooses (absent ones read as empty).
class MiniGameFixture : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        resetSingletons();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(_writable.path());
        files->setResourceRoot(std::string(LUMBRASTEL_SOURCE_DIR) + "/Resources");
        // The test's own files come first, then the shipped ones as the application orders them.
        files->setSearchPaths({_resources.path(), "", "littleGames", "littleGames/config"});
        // The same hook the application installs at launch.
        files->setDataDecodeFun(zem_DataDecodeFun);
        files->setEnableDataCrypto("png", kResourceKey);
        files->setEnableDataCrypto("jpg", kResourceKey);
        engine::JniHelper::registerStaticMethod(
            CPlatformDelegate::kClassName, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
            [this](const std::string& name) {
                auto found = onlineParams.find(name);
                return found == onlineParams.end() ? std::string() : found->second;
            });
    }
    void TearDown() override
    {
        resetSingletons();
        // The texture loader reads through the file layer: it stops before the file layer goes,
        // or a load still in flight locks a file layer that is gone.
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        EngineTest::TearDown();
    }
    void resetSingletons()
    {
        LittleGames_GameData::destroyInstance();
        CSingleton<ObstacleManaer>::releaseInstance();
        CSingleton<CGameBlockColorConfig>::releaseInstance();
        SongManager::destroyInstance();
        GameData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::JniHelper::unregisterAll();
    }
    // The settings store as the next start loads it.
    LittleGames_GameData* reloadSettings()
    {
        LittleGames_GameData::destroyInstance();
        return LittleGames_GameData::getInstance();
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    const std::string& writablePath() const { return _writable.path(); }
    // A file found before the shipped one of that name.
    void writeResource(const std::string& path, const std::string& text) { _resources.write(path, text); }
    const std::string& resourcesPath() const { return _resources.path(); }
    void removeResource(const std::string& path) { std::remove((_resources.path() + path).c_str()); }

    std::map<std::string, std::string> onlineParams;

private:
    enginetest::TempFolder _writable;
    enginetest::TempFolder _resources;
};

} // namespace minitest
