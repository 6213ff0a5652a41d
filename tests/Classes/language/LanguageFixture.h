/*
 * Gives the language tests a common start and end: SetUp drops singletons that may be left over,
 * points file lookup and the writable path at temporary folders and fakes the device's language
 * answers, and TearDown drops the shared instances again. A test picks a locale with setDevice if
 * en_US does not suit it, then calls initWith, which writes the list file and has the manager read
 * it. The manager is shared by the whole process, so a test that starts it twice must destroy it
 * in between.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/CStrinCfg.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Device.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/KeyValueStore.h"
#include "language/MultiLanguageManager.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace languagetest {

// A fresh engine, writable folder, key-value store and language manager for each test. The
// language sheets and string tables come from tests/fixtures/language; the language list is
// written by each test into a temporary folder searched first.
class LanguageFixture : public enginetest::EngineTest {
protected:
    static constexpr const char* kListFile = "data/language_support.json";
    // Offers seven languages and no others. Japanese and Arabic are left out, and tests use them
    // as the not-offered case.
    static constexpr const char* kFullList =
        "[{\"type\":\"english\",\"name\":\"English\"},{\"type\":\"chinese\",\"name\":\"CN\"},"
        "{\"type\":\"chinese_tradition\",\"name\":\"TW\"},{\"type\":\"french\",\"name\":\"Francais\"},"
        "{\"type\":\"german\",\"name\":\"Deutsch\"},{\"type\":\"russian\",\"name\":\"RU\"},"
        "{\"type\":\"korean\",\"name\":\"KO\"}]";

    void SetUp() override
    {
        EngineTest::SetUp();
        ::setenv("LUMBRASTEL_DATA_DIR", _data.path().c_str(), 1);
        engine::KeyValueStore::destroyInstance();
        MultiLanguageManager::destroyInstance();
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(_data.path());
        // Built from the working directory, so the tests must be started from the folder that
        // contains tests/.
        files->addSearchPath((std::filesystem::current_path() / "tests/fixtures/language/").string(), true);
        // Added after the fixtures folder and also at the front, so it is searched first and a
        // list written by a test wins.
        files->addSearchPath(_resources.path(), true);
        setDevice("en", "US");
    }
    void TearDown() override
    {
        // The manager goes first, while the store, the caches and the notification centre still
        // exist; the file utilities go last of the engine's singletons.
        MultiLanguageManager::destroyInstance();
        CStrinCfg::releaseInstance();
        CStrinCfg::setStringFile(CStrinCfg::kDefaultStringFile);
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::NotificationCenter::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::JniHelper::unregisterAll();
        engine::FileUtils::destroyInstance();
        EngineTest::TearDown();
    }

    // The device's answers to the language query.
    void setDevice(const std::string& language, const std::string& country)
    {
        // The strings are captured by value because the lambdas outlive this call. Registering the
        // same method again replaces the earlier answer, which lets a test change locale midway.
        engine::JniHelper::registerStaticMethod(engine::Device::HELPER_CLASS, "getCurrentLanguage",
                                                "()Ljava/lang/String;", [language] { return language; });
        engine::JniHelper::registerStaticMethod(engine::Device::HELPER_CLASS, "getCurrentCountry",
                                                "()Ljava/lang/String;", [country] { return country; });
    }

    void writeList(const std::string& json) { _resources.write(kListFile, json); }

    MultiLanguageManager* initWith(const std::string& json)
    {
        writeList(json);
        MultiLanguageManager* manager = MultiLanguageManager::getInstance();
        // The name is relative and is resolved through the search paths, so the list has to be on
        // disk before this call.
        manager->init(kListFile);
        return manager;
    }

    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

private:
    // Members outlive TearDown, so both folders are still there while the singletons are torn
    // down.
    enginetest::TempFolder _data;
    enginetest::TempFolder _resources;
};

} // namespace languagetest
