/*
 * Starts the whole application inside a test harness and checks what launching sets up: the fitted
 * window and first scene, the resource search paths with the picture decoder, and the notices sent
 * when the app is paused or resumed. Each test picks its own frame size and boots before touching
 * the singletons it inspects. The harness owns the application and is torn down after each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <iterator>

#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "app/GameApplication.h"
#include "app/ResourceKey.h"
#include "engine/app/Harness.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/SceneManager.h"
#include "myad/CPlatformDelegate.h"
#include "screens/LoadingScene.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Boots the real application headless on a frame of the given pixels.
class GameApplicationTest : public ::testing::Test {
protected:
    void boot(int width, int height)
    {
        harness = std::make_unique<Harness>(width, height);
        auto owned = std::make_unique<GameApplication>();
        // The harness takes ownership two lines down, so this plain pointer is kept for calling
        // the app and is valid only until the harness is reset.
        app = owned.get();
        ASSERT_TRUE(harness->boot(std::move(owned)));
        harness->step();
    }
    void TearDown() override { harness.reset(); }

    std::unique_ptr<Harness> harness;
    GameApplication* app = nullptr;
};

// The fitter fits once a process, so this test comes first; the other aspect ratios are
// the fitter's own tests.
TEST_F(GameApplicationTest, FirstSceneLaysOutOnTheFittedDesignOfATallScreen)
{
    // The frame is taller than the 720 x 1280 design, so the width stays 720 and the height
    // becomes 720 * 2340 / 1080 = 1560.
    boot(1080, 2340);
    EXPECT_EQ(SceneManager::getInstance()->getWinSize(), Size(720, 1560));
    EXPECT_NE(dynamic_cast<LoadingScene*>(harness->getRunningScene()), nullptr);
    EXPECT_FALSE(SceneManager::getInstance()->isDisplayStats());
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsAtTop());
    EXPECT_FALSE(CPlatformDelegate::getInstance()->getBannerIsVisible());
}

TEST_F(GameApplicationTest, LaunchInstallsTheDecoderAndAppendsTheMiniGamePaths)
{
    boot(540, 960);
    const std::vector<std::string> paths = FileUtils::getInstance()->getSearchPaths();
    // Checked first because the lines below index the last two entries.
    ASSERT_GE(paths.size(), 2u);
    EXPECT_NE(paths[paths.size() - 2].find("littleGames/"), std::string::npos);
    EXPECT_NE(paths.back().find("littleGames/config/"), std::string::npos);

    // A real picture, packaged scrambled and plain.
    const fs::path folder = fs::temp_directory_path() / ("app-" + std::to_string(::getpid()));
    // The process id in the folder's name keeps test runs at the same time from sharing files.
    fs::create_directories(folder / "img");
    // Unequal sides, so that a picture decoded with width and height swapped would be noticed.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 12, 7, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, 0xFF00FF00);
    ASSERT_EQ(IMG_SavePNG(surface, (folder / "img" / "plain.png").string().c_str()), 0);
    SDL_FreeSurface(surface);
    std::ifstream plain(folder / "img" / "plain.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(plain)), std::istreambuf_iterator<char>());
    // Scrambling is an XOR of every byte with the key's lowest byte, so applying the same step
    // again restores the picture.
    for (char& c : bytes)
        c = static_cast<char>(c ^ (kResourceKey & 0xFF));
    // The ending is added after the XOR and stays readable. The unnamed stream closes at the end
    // of the statement, so the file is complete before it is loaded.
    std::ofstream(folder / "img" / "splash.png", std::ios::binary) << bytes << "dataencrypto";
    FileUtils::getInstance()->addSearchPath(folder.string(), true);

    Sprite* splash = Sprite::create("img/splash.png");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getContentSize(), Size(12, 7));
    ASSERT_NE(Sprite::create("img/plain.png"), nullptr);
    fs::remove_all(folder);
}

TEST_F(GameApplicationTest, BackgroundAndForegroundPostOnceEach)
{
    boot(540, 960);
    int pauses = 0, resumes = 0;
    // The counter's address doubles as the observer's identity, which the removal at the end uses.
    NotificationCenter::getInstance()->addObserver(&pauses, [&pauses](Ref*) { ++pauses; }, "pause");
    NotificationCenter::getInstance()->addObserver(&resumes, [&resumes](Ref*) { ++resumes; }, "resume");

    app->applicationDidEnterBackground();
    EXPECT_FALSE(SceneManager::getInstance()->isAnimating());
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 0);
    app->applicationWillEnterForeground();
    EXPECT_TRUE(SceneManager::getInstance()->isAnimating());
    // A second round trip would show an observer that fires only once, or a notice posted twice.
    app->applicationDidEnterBackground();
    app->applicationWillEnterForeground();
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(resumes, 2);
    // The callbacks refer to local counters, so they must be removed before the test returns.
    NotificationCenter::getInstance()->removeAllObservers(&pauses);
    NotificationCenter::getInstance()->removeAllObservers(&resumes);
}

} // namespace
