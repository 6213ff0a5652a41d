#pragma once

// The real application booted headless to its home scene on a fresh writable folder, for the
// tests that drive the whole game: boot, shutdown and a reboot on the same folder (to check what
// was saved), the note player's stand-in, waits for a scene and finders in the node tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "engine/app/Harness.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "screens/home/HomeScene.h"
#include "screens/home/TabUiControl.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/support/AppSession.h"

namespace enginetest {

class AppTest : public ::testing::Test, protected AppSession {
protected:
    explicit AppTest(AppOptions options = AppOptions()) : AppSession(std::move(options)) {}

    void SetUp() override
    {
        ::setenv("LUMBRASTEL_DATA_DIR", data.path().c_str(), 1);
        if (!options().shotFolder.empty()) {
            shots = std::filesystem::temp_directory_path() / options().shotFolder;
            std::filesystem::create_directories(shots);
        }
        boot();
    }
    void TearDown() override
    {
        shutdown();
        ::unsetenv("LUMBRASTEL_DATA_DIR");
    }

    // Boots anew on the same writable folder, with every service made afresh.
    void boot()
    {
        const std::string failure = AppSession::boot();
        ASSERT_TRUE(failure.empty()) << failure;
        afterBoot();
    }
    // For a fixture's own set-up that a reboot must repeat; runs once the home scene is up.
    virtual void afterBoot() {}

    template <class T>
    T* running() const
    {
        return dynamic_cast<T*>(harness->getRunningScene());
    }
    // Taps the home scene's tab bar button of that index and lets the page slide in.
    void openTab(int index)
    {
        TabUiControl* bar = home()->getTabBar();
        harness->tap(engine::Vec2(bar->getTabWidth() * (index + 0.5f), bar->getContentSize().height / 2));
        harness->step(40);
    }
    // The running scene once it is a T, or null after that many frames.
    template <class T>
    T* waitFor(int frames)
    {
        for (int i = 0; i < frames && running<T>() == nullptr; ++i)
            harness->step();
        return running<T>();
    }
    ChallengeGameOverScene* waitForResults(int frames) { return waitFor<ChallengeGameOverScene>(frames); }

    // Starts the catalogue's challenge of that kind through the launcher; false when there is none.
    static bool launch(eGameMode kind)
    {
        ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(kind);
        if (challenge == nullptr)
            return false;
        ChallengesManager::getInstance()->startChallengeGame(challenge->getID());
        return true;
    }
    // The running scene once it is a T after the launcher started the challenge of that kind,
    // or null when there is none or it takes more than that many frames.
    template <class T>
    T* launchAndWaitFor(eGameMode kind, int frames)
    {
        return launch(kind) ? waitFor<T>(frames) : nullptr;
    }
    // The first child of the running scene that is a T.
    template <class T>
    T* layer() const
    {
        engine::Scene* scene = harness->getRunningScene();
        if (scene == nullptr)
            return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (T* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }

    static engine::Vec2 centreOf(engine::Node* node) { return enginetest::centreOf(node); }
    // Scrolls a list up as a player would: a finger from `from` dragged up by `distance` over
    // ten frames, then a second for the list to settle.
    void dragUp(const engine::Vec2& from, float distance)
    {
        harness->touchBegan(0, from);
        for (int i = 1; i <= 10; ++i) {
            harness->step();
            harness->touchMoved(0, engine::Vec2(from.x, from.y + distance * i / 10));
        }
        harness->touchEnded(0, engine::Vec2(from.x, from.y + distance));
        harness->step(60);
    }
    // The first node below `node`, depth first, that is a T and matches.
    template <class T>
    static T* find(engine::Node* node, const std::function<bool(T*)>& match = [](T*) { return true; })
    {
        for (engine::Node* child : node->getChildren()) {
            if (auto* hit = dynamic_cast<T*>(child); hit != nullptr && match(hit))
                return hit;
            if (T* deeper = find<T>(child, match))
                return deeper;
        }
        return nullptr;
    }
    // How often the mini-game of that kind has been started, as its settings store keeps it.
    static int playTimes(int kind)
    {
        char key[16];
        std::snprintf(key, sizeof key, "playMode_%02d", kind);
        return engine::KeyValueStore::getInstance()->getIntegerForKey(key, 0);
    }

    // Saves the last frame as <name>.png in the screenshot folder.
    void shot(const std::string& name) { harness->saveScreenshot((shots / (name + ".png")).string()); }

    enginetest::TempFolder data;
    std::filesystem::path shots;
};

} // namespace enginetest
