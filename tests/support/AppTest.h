#pragma once

// The real application booted headless to its home scene on a fresh writable folder, for the
// tests that drive the whole game: boot, shutdown and a reboot on the same folder (to check what
// was saved), the note player's stand-in, waits for a scene and finders in the node tree.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengeSceneTable.h"
#include "challenge/ChallengesManager.h"
#include "data/AppJavaPackage.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Harness.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "language/MultiLanguageManager.h"
#include "myad/CAdsDelegate.h"
#include "rate/RateData.h"
#include "screens/home/HomeScene.h"
#include "screens/home/TabUiControl.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "signin/SignInManager.h"
#include "tests/engine/files/TempFolder.h"

namespace enginetest {

// What the note player answers headless: nothing is set up (the desktop stand-ins may be),
// or a stand-in that plays nothing, or one that counts the notes into AppTest::notes. Both
// stand-ins mark the notes preloaded, as the start tile waits for them, and turn the voice on.
enum class NoteStandIn { None, Silent, Counting };

// The middle of a node's content, in the window.
inline engine::Vec2 centreOf(engine::Node* node)
{
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

struct AppOptions {
    int width = 720;
    int height = 1280;
    // Folders (from the repository root) searched ahead of the game's own, e.g. fixture catalogues.
    std::vector<std::string> searchPaths;
    // The Java side of the desktop (toolkit, note samples, synthesizer), registered before boot.
    bool desktopStandIns = false;
    NoteStandIn notes = NoteStandIn::None;
    // A folder under the system's temporary folder for shot(); none when empty.
    std::string shotFolder;

    // A mini-game as the tests play it: the small phone frame, notes counted, screenshots kept
    // in lumbrastel-<name>-e2e.
    static AppOptions miniGame(const std::string& name)
    {
        return AppOptions().size(540, 960).noteStandIn(NoteStandIn::Counting).shotsIn("lumbrastel-" + name + "-e2e");
    }

    AppOptions& size(int w, int h)
    {
        width = w;
        height = h;
        return *this;
    }
    AppOptions& searchPath(const std::string& path)
    {
        searchPaths.push_back(path);
        return *this;
    }
    AppOptions& withDesktopStandIns()
    {
        desktopStandIns = true;
        return *this;
    }
    AppOptions& noteStandIn(NoteStandIn kind)
    {
        notes = kind;
        return *this;
    }
    AppOptions& shotsIn(const std::string& folder)
    {
        shotFolder = folder;
        return *this;
    }
};

class AppTest : public ::testing::Test {
protected:
    explicit AppTest(AppOptions options = AppOptions()) : m_options(std::move(options)) {}

    void SetUp() override
    {
        ::setenv("LUMBRASTEL_DATA_DIR", data.path().c_str(), 1);
        if (!m_options.shotFolder.empty()) {
            shots = std::filesystem::temp_directory_path() / m_options.shotFolder;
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
        shutdown();
        for (const std::string& path : m_options.searchPaths)
            engine::FileUtils::getInstance()->addSearchPath((std::filesystem::current_path() / path).string(), true);
        harness = std::make_unique<engine::Harness>(m_options.width, m_options.height);
        // A chord's later notes follow on the song's clock: run it on the frames, so that they
        // land in the frames of their own tap however slow the machine runs.
        engine::Harness* frames = harness.get();
        SongManager::setPreviewClock([frames] { return static_cast<int64_t>(frames->getElapsedMilliseconds()); });
        // The Java side answers before the game's first call to it, as on the desktop.
        if (m_options.desktopStandIns) {
            ToolkitStandIns::registerAll();
            SongStandIns::registerAll();
        }
        ASSERT_TRUE(harness->boot(std::make_unique<GameApplication>()));
        harness->stepUntil([&] { return home() != nullptr; });
        ASSERT_NE(home(), nullptr) << "the loading scene never handed over to the home scene";
        // No load may be in flight when the engine is torn down.
        harness->stepUntil([] {
            return engine::TextureCache::getInstance()->getTextureForKey(HomeScene::kGameTexture) != nullptr;
        });
        harness->step();
        if (m_options.notes != NoteStandIn::None)
            standInForNotes();
        afterBoot();
    }
    // For a fixture's own set-up that a reboot must repeat; runs once the home scene is up.
    virtual void afterBoot() {}

    void shutdown()
    {
        ChallengeSceneTable::resetCreators();
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        SongManager::setPreviewClock(nullptr);
        harness.reset();
        // Stand-ins of the last run may hold on to a test that has gone.
        engine::JniHelper::unregisterAll();
        SignInManager::destroyInstance();
        SongRecordManager::destroyInstance();
        SongManager::destroyInstance();
        ChallengesManager::destroyInstance();
        RateData::destroyInstance();
        GameData::destroyInstance();
        MultiLanguageManager::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    template <class T>
    T* running() const
    {
        return dynamic_cast<T*>(harness->getRunningScene());
    }
    HomeScene* home() const { return running<HomeScene>(); }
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
    std::unique_ptr<engine::Harness> harness;
    // Notes the counting stand-in was asked to play (on the Java thread).
    std::atomic<int> notes{0};

private:
    void standInForNotes()
    {
        if (m_options.notes == NoteStandIn::Counting)
            engine::JniHelper::registerStaticMethod(AppJavaPackage::SOUND_NOTE_PLAYER, "playSound", "(Ljava/lang/String;)V",
                                                    [this](const std::string&) { ++notes; });
        else
            engine::JniHelper::registerStaticMethod(AppJavaPackage::SOUND_NOTE_PLAYER, "playSound", "(Ljava/lang/String;)V",
                                                    [](const std::string&) {});
        SongManager::getInstance()->setIsNotesPreloaded(true);
        engine::NotificationCenter::getInstance()->postNotification(SongManager::NOTIFY_PRELOAD);
        GameData::getInstance()->setIsVoiceEnable(true);
    }

    AppOptions m_options;
};

} // namespace enginetest
