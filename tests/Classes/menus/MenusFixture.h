#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "challenge/ChallengesManager.h"
#include "data/GameData.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "myad/CAdsDelegate.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/app/Harness.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "language/MultiLanguageManager.h"
#include "screens/home/HomeScene.h"
#include "screens/home/TabUiControl.h"
#include "signin/SignInManager.h"
#include "tests/engine/files/TempFolder.h"

namespace menustest {

// The real application booted headless on the shipped resources, with a fresh writable folder
// that a test may keep across a reboot to check what was saved.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("LUMBRASTEL_DATA_DIR", data.path().c_str(), 1);
        boot();
    }
    void TearDown() override
    {
        shutDown();
        ::unsetenv("LUMBRASTEL_DATA_DIR");
    }
    void boot()
    {
        resetSingletons();
        harness = std::make_unique<engine::Harness>(720, 1280);
        // The Java side answers before the game's first call to it, as on the desktop.
        ToolkitStandIns::registerAll();
        SongStandIns::registerAll();
        ASSERT_TRUE(harness->boot(std::make_unique<GameApplication>()));
        harness->stepUntil([&] { return home() != nullptr; });
        ASSERT_NE(home(), nullptr) << "the loading scene never handed over to the home scene";
        harness->step();
    }
    void shutDown()
    {
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        harness.reset();
        resetSingletons();
    }
    static void resetSingletons()
    {
        SignInManager::destroyInstance();
        SongRecordManager::destroyInstance();
        ChallengesManager::destroyInstance();
        GameData::destroyInstance();
        MultiLanguageManager::destroyInstance();
        SongManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    HomeScene* home() const { return dynamic_cast<HomeScene*>(harness->getRunningScene()); }
    void openTab(int index)
    {
        TabUiControl* bar = home()->getTabBar();
        harness->tap(engine::Vec2(bar->getTabWidth() * (index + 0.5f), bar->getContentSize().height / 2));
        harness->step(40);
    }
    static engine::Vec2 worldCentre(engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    enginetest::TempFolder data;
    std::unique_ptr<engine::Harness> harness;
};

} // namespace menustest
