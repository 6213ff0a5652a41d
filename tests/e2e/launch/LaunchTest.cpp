#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/engine/files/TempFolder.h"

namespace {

struct Launch {
    std::string output;  // stdout and stderr together
    int exitCode = -1;
};

// Starts the desktop program in `folder` with a fresh writable folder and no display of its
// own; `environment` goes before the program on the shell's command line.
Launch launch(const std::string& folder, const std::string& environment, const std::string& arguments)
{
    const std::string command = "cd '" + folder + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                "LUMBRASTEL_DATA_DIR='" + folder + "data' " + environment + " '" +
                                LUMBRASTEL_PROGRAM + "' " + arguments + " 2>&1";
    Launch run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(LaunchTest, WithoutADisplayTheGameSaysSoInOneLineAndFails)
{
    enginetest::TempFolder folder;
    // An empty DISPLAY is no display either.
    for (const char* environment : {"", "DISPLAY="}) {
        const Launch run = launch(folder.path(), environment, "");
        EXPECT_NE(run.exitCode, 0) << environment;
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
}

TEST(LaunchTest, ADisplayThatCannotBeReachedIsNoDisplayEither)
{
    enginetest::TempFolder folder;
    // No X server listens there, and SDL would quietly draw off-screen instead.
    const Launch run = launch(folder.path(), "DISPLAY=:4711", "");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("add --headless"), std::string::npos) << run.output;
}

TEST(LaunchTest, AHeadlessRunSavesARelativeScreenshotWhereItWasStarted)
{
    enginetest::TempFolder folder;
    const Launch run = launch(folder.path(), "", "--headless --frames 3 --screenshot shot.png");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "shot.png")) << run.output;
}

} // namespace
