/*
 * Checks the label and sound defaults of the shared UI settings, and that the music switch is kept
 * in the key-value store and drives both audio volumes. The fixture gives each test its own
 * folders, points the file lookup at them and drops the store, so stored values do not carry over
 * from one test to the next. Tests put files or stored values in place before constructing the
 * settings object, since the stored switch takes effect on construction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "gui/zemSounds.h"
#include "gui/zemUiGlobalData.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A fresh writable folder (and store) and a fresh resource folder for each test.
class zemUiGlobalDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name together keep parallel runs and separate tests out of
        // each other's folders.
        root = fs::temp_directory_path() /
               ("uiglobal-" + std::to_string(::getpid()) + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root / "data");
        fs::create_directories(root / "res" / "fonts");
        FileUtils::getInstance()->setWritablePath((root / "data").string());
        // Rooted in its own folder, so the fonts the game ships do not count as the test's.
        FileUtils::getInstance()->setResourceRoot((root / "res").string());
        FileUtils::getInstance()->addSearchPath((root / "res").string(), true);
        KeyValueStore::destroyInstance();
    }
    void TearDown() override
    {
        // The singletons go first, while the folder they were pointed at still exists.
        KeyValueStore::destroyInstance();
        FileUtils::destroyInstance();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(zemUiGlobalDataTest, DefaultsWithoutThePreferredFont)
{
    zemUiGlobalData data;
    EXPECT_EQ(data.getFontName(), zemUiGlobalData::kSystemFont);
    EXPECT_EQ(data.getFontSize(), 30.0f);
    EXPECT_EQ(data.getFontColor(), Color3B(0, 0, 0));
    EXPECT_EQ(data.getCurMusicType(), ".wav");
}

TEST_F(zemUiGlobalDataTest, PackagedPreferredFontIsTheLabelFont)
{
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // object is constructed. Its content is no real font; being found is enough here.
    std::ofstream(root / "res" / "fonts" / "jianti.ttf") << "font";
    zemUiGlobalData data;
    EXPECT_EQ(data.getFontName(), "fonts/jianti.ttf");
}

TEST_F(zemUiGlobalDataTest, StoredMusicSwitchSetsBothVolumesOnConstruction)
{
    {
        zemUiGlobalData unset;
        EXPECT_TRUE(unset.getEnableMusic());
        EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 1.0f);
        EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    }
    KeyValueStore::getInstance()->setBoolForKey(zemUiGlobalData::kEnableMusicKey, false);
    zemUiGlobalData off;
    EXPECT_FALSE(off.getEnableMusic());
    EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    off.setEnableMusic(true);
    // The fallback given here is false, so true can only come from a stored value.
    EXPECT_TRUE(KeyValueStore::getInstance()->getBoolForKey(zemUiGlobalData::kEnableMusicKey, false));
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

TEST_F(zemUiGlobalDataTest, SoundNamesWithoutADotTakeTheDefaultExtension)
{
    EXPECT_EQ(zem_SoundFileName("audio/click"), "audio/click.wav");
    EXPECT_EQ(zem_SoundFileName("audio/error_piano.mp3"), "audio/error_piano.mp3");
    zem_SetEffectValume(0.25f);
    EXPECT_FLOAT_EQ(zem_GetEffectValume(), 0.25f);
    // The fallback of 0 differs from 0.25, which proves that the setter also stored the volume.
    EXPECT_FLOAT_EQ(KeyValueStore::getInstance()->getFloatForKey("effectValume", 0), 0.25f);
}

} // namespace
