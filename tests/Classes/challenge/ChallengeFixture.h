/*
 * Gives each challenge test its own data folder, catalogue folder and set of managers, and puts
 * the shared engine state back afterwards. A test writes a catalogue with entry() and
 * writeCatalogue(), lets manager() load it, and reads the outcome from the records, from store()
 * or from events(). The managers, the scene table, the Java bridge and the clock are shared by the
 * whole process, so TearDown() has to undo whatever a test changed in them.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "challenge/ChallengeSceneTable.h"
#include "challenge/ChallengesManager.h"
#include "common/Base64.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/jni/JniHelper.h"
#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "language/MultiLanguageManager.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/EngineTest.h"

namespace challengetest {

// A fresh engine, writable folder, store, profile and catalogue for each test; the catalogue
// file is written by the test into a temporary folder searched first. Analytics events sent
// through the Java bridge are collected in events().
class ChallengeFixture : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ::setenv("LUMBRASTEL_DATA_DIR", _data.path().c_str(), 1);
        resetManagers();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(_data.path());
        files->addSearchPath(_resources.path(), true);
        engine::JniHelper::registerStaticMethod("cn/quendrix/toolkit/FunctionLibrary", "doEventByName",
                                                "(Ljava/lang/String;)V",
                                                [this](const std::string& event) { _events.push_back(event); });
        // The value is joined to the name, so a run time of 30 seconds is noted as
        // "challenge_00_time=30" and both kinds of event fit in one list.
        engine::JniHelper::registerStaticMethod(
            "cn/quendrix/toolkit/FunctionLibrary", "doEventVaule", "(Ljava/lang/String;I)V",
            [this](const std::string& event, int value) { _events.push_back(event + "=" + std::to_string(value)); });
    }
    void TearDown() override
    {
        resetManagers();
        // Tests replace scene creators with lambdas that may hold the fixture, so the table is
        // reset while the fixture still exists.
        ChallengeSceneTable::resetCreators();
        // The registered handlers hold this fixture's pointer as well and must not outlast it.
        engine::JniHelper::unregisterAll();
        // The texture loader reads through the file layer, so it stops first.
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Clock::useSystemClock();
        EngineTest::TearDown();
    }

    static void resetManagers()
    {
        ChallengesManager::destroyInstance();
        SongManager::destroyInstance();
        SongRecordManager::destroyInstance();
        MultiLanguageManager::destroyInstance();
        GameData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
    }

    // One catalogue entry of the list file.
    static std::string entry(int id, const std::string& mode, const std::string& marks = "")
    {
        // The marks are placed just before the closing brace and must start with a comma, as in
        // ",\"hot\":true". The index differs from the id by 100 so that a test can tell which of
        // the two was used. Nothing is escaped, so a mode with a quote would break the JSON.
        return "{\"id\":" + std::to_string(id) + ",\"index\":" + std::to_string(id + 100) +
               ",\"nameEN\":\"en" + std::to_string(id) + "\",\"nameCN\":\"cn" + std::to_string(id) +
               "\",\"nameTW\":\"tw" + std::to_string(id) + "\",\"gameMode\":\"" + mode +
               "\",\"leaderboard\":{\"android\":\"board" + std::to_string(id) + "\"}" + marks + "}";
    }
    void writeCatalogue(const std::vector<std::string>& entries)
    {
        std::string list;
        for (const std::string& e : entries)
            list += (list.empty() ? "" : ",") + e;
        _resources.write(ChallengesManager::CHALLENGE_LIST_FILE, "{\"challenge_list\":[" + list + "]}");
    }
    void writeCatalogueText(const std::string& text) { _resources.write(ChallengesManager::CHALLENGE_LIST_FILE, text); }

    ChallengesManager* manager() { return ChallengesManager::getInstance(); }
    // The catalogue and its records loaded again, as at the next start.
    ChallengesManager* reload()
    {
        // The store is kept, so whatever was saved is read again. Models fetched before this call
        // belong to the destroyed manager and have to be fetched anew.
        ChallengesManager::destroyInstance();
        GameData::destroyInstance();
        return ChallengesManager::getInstance();
    }
    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    std::string storedRecord(int id)
    {
        // Undoes the Base64 wrapping so that tests can compare plain text such as "1;301".
        return peloParseData(store()->getStringForKey(("cha_rd_sec_" + std::to_string(id)).c_str(), ""));
    }
    std::vector<std::string>& events() { return _events; }

private:
    // The folders are members, so they are still there while TearDown() releases the file layer
    // that searches them.
    enginetest::TempFolder _data;
    enginetest::TempFolder _resources;
    std::vector<std::string> _events;
};

} // namespace challengetest
