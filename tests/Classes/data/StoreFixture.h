#pragma once

#include <gtest/gtest.h>

#include "data/GameData.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/engine/files/TempFolder.h"

namespace songstest {

// A fresh writable folder, and so a fresh key-value store and profile, for each test.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::KeyValueStore::destroyInstance();
        GameData::destroyInstance();
        engine::FileUtils::getInstance()->setWritablePath(_folder.path());
    }
    void TearDown() override
    {
        GameData::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::Clock::useSystemClock();
    }

    engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
    // The profile loaded again from what is stored, as at the next start.
    GameData* reloadProfile()
    {
        GameData::destroyInstance();
        return GameData::getInstance();
    }
    const std::string& folder() const { return _folder.path(); }

private:
    enginetest::TempFolder _folder;
};

} // namespace songstest
