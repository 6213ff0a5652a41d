#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/launch/Program.h"
#include "tests/engine/files/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The soak boots, plays and shuts down in this, unless something hangs.
constexpr double kRunSeconds = 90;

TEST(SoakStartTest, ADamagedGamePictureIsPlayedThroughAsTheGameDoes)
{
    enginetest::TempFolder folder;
    const std::string resources = folder.path() + "Resources";
    fs::copy(fs::path(LUMBRASTEL_SOURCE_DIR) / "Resources", resources, fs::copy_options::recursive);
    // The tile sheet the home scene loads in the background, cut short.
    const fs::path picture = fs::path(resources) / "img/game.png";
    ASSERT_TRUE(fs::is_regular_file(picture));
    fs::resize_file(picture, 64);

    enginetest::Program soak(LUMBRASTEL_SOAK_PROGRAM, folder.path(), {"--seconds", "3", "--seed", "1"},
                             {"LUMBRASTEL_RESOURCES=" + resources});
    ASSERT_TRUE(soak.started());
    ASSERT_TRUE(soak.waitForEnd(kRunSeconds)) << soak.output();
    EXPECT_EQ(soak.exitCode(), 0) << soak.output();
    EXPECT_NE(soak.output().find("soak: passed"), std::string::npos) << soak.output();
    // It played on past the boot.
    EXPECT_EQ(soak.output().find("inputs 0\n"), std::string::npos) << soak.output();
}

} // namespace
