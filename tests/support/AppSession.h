#pragma once

// The real application booted headless to its home scene on a writable folder, with every
// service made afresh on each boot and torn down on shutdown: what the end-to-end tests and
// the soak drive.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameApplication.h"
#include "app/GameConfig.h"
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
#include "engine/storage/KeyValueStore.h"
#include "language/MultiLanguageManager.h"
#include "myad/CAdsDelegate.h"
#include "rate/RateData.h"
#include "screens/home/HomeScene.h"
#include "signin/SignInManager.h"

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

// The writable folder is the one LUMBRASTEL_DATA_DIR names; the caller sets it.
class AppSession {
public:
    explicit AppSession(AppOptions options = AppOptions()) : m_options(std::move(options)) {}
    ~AppSession()
    {
        if (harness)
            shutdown();
    }
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    // Boots anew on the same writable folder; empty when the home scene is up and the load of
    // its texture has ended, otherwise what went wrong.
    std::string boot()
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
        if (!harness->boot(std::make_unique<GameApplication>()))
            return "the application did not launch";
        harness->stepUntil([&] { return home() != nullptr; });
        if (home() == nullptr)
            return "the loading scene never handed over to the home scene";
        // No load may be in flight when the engine is torn down. A load of its own joins the
        // home scene's and ends with it, whether the picture loaded or not: the game plays on
        // without it, and so do the tests.
        auto finished = std::make_shared<bool>(false);
        engine::TextureCache::getInstance()->addImageAsync(HomeScene::kGameTexture,
                                                           [finished](engine::Texture*) { *finished = true; });
        if (!harness->stepUntil([finished] { return *finished; }))
            return std::string("the load of ") + HomeScene::kGameTexture + " never finished";
        harness->step();
        if (m_options.notes != NoteStandIn::None)
            standInForNotes();
        return std::string();
    }

    void shutdown()
    {
        ChallengeSceneTable::resetCreators();
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        SongManager::setPreviewClock(nullptr);
        harness.reset();
        // Stand-ins of the last run may hold on to a caller that has gone.
        engine::JniHelper::unregisterAll();
        SignInManager::destroyInstance();
        SongRecordManager::destroyInstance();
        SongManager::destroyInstance();
        ChallengesManager::destroyInstance();
        RateData::destroyInstance();
        GameData::destroyInstance();
        MultiLanguageManager::destroyInstance();
        GameConfig::destroyInstance();
        engine::KeyValueStore::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    HomeScene* home() const { return dynamic_cast<HomeScene*>(harness->getRunningScene()); }
    const AppOptions& options() const { return m_options; }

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
