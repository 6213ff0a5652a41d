#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/launch/Program.h"
#include "tests/engine/files/TempFolder.h"

namespace {

// Long enough for a loaded machine; a run that needs more has hung.
constexpr double kRunSeconds = 60;
// The program ends within a second of a quit signal; more than this is a hang, not slowness.
constexpr double kQuitSeconds = 5;

struct Launch {
    std::string output;  // stdout and stderr together
    int exitCode = -1;   // -1 when it hung or ended by a signal
};

// Runs the desktop program in `folder` to its end, with no display of its own.
Launch launch(const std::string& folder, const std::string& arguments, const std::vector<std::string>& environment = {})
{
    std::vector<std::string> words;
    std::istringstream split(arguments);
    for (std::string word; split >> word;)
        words.push_back(word);
    enginetest::Program program(LUMBRASTEL_PROGRAM, folder, words, environment);
    Launch run;
    if (program.started() && program.waitForEnd(kRunSeconds))
        run.exitCode = program.exitCode();
    run.output = program.output();
    return run;
}

std::vector<std::string> linesOf(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream split(output);
    for (std::string line; std::getline(split, line);)
        lines.push_back(line);
    return lines;
}

TEST(LaunchTest, WithoutADisplayTheGameSaysSoInOneLineAndFails)
{
    enginetest::TempFolder folder;
    // An empty DISPLAY is no display either.
    for (const std::vector<std::string>& environment : {std::vector<std::string>{}, std::vector<std::string>{"DISPLAY="}}) {
        const Launch run = launch(folder.path(), "", environment);
        EXPECT_NE(run.exitCode, 0) << environment.size();
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
    }
}

TEST(LaunchTest, ADisplayThatCannotBeReachedIsNoDisplayEither)
{
    enginetest::TempFolder folder;
    // No X server listens there, and SDL would quietly draw off-screen instead.
    const Launch run = launch(folder.path(), "", {"DISPLAY=:4711"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("add --headless"), std::string::npos) << run.output;
}

TEST(LaunchTest, AHeadlessRunSavesARelativeScreenshotWhereItWasStarted)
{
    enginetest::TempFolder folder;
    const Launch run = launch(folder.path(), "--headless --frames 3 --screenshot shot.png");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() + "shot.png")) << run.output;
    EXPECT_NE(run.output.find("saved the frame"), std::string::npos) << run.output;
}

TEST(LaunchTest, ABadOptionValueIsOneLineAndStatusTwoBeforeAnythingStarts)
{
    struct Case {
        const char* arguments;
        const char* option;  // the line begins with it
    };
    const Case cases[] = {
        {"--headless --frames garbage", "--frames"},
        {"--headless --frames 0", "--frames"},
        {"--headless --frames -5", "--frames"},
        {"--headless --frames 99999999999999999999", "--frames"},
        {"--headless --frames", "--frames"},
        {"--headless --size 4294967297x4294967297", "--size"},
        {"--headless --size", "--size"},
        {"--headless --screenshot", "--screenshot"},
        // Told before the missing display is.
        {"--frames 0", "--frames"},
    };
    for (const Case& c : cases) {
        enginetest::TempFolder folder;
        const Launch run = launch(folder.path(), c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        const std::vector<std::string> lines = linesOf(run.output);
        ASSERT_EQ(lines.size(), 1u) << c.arguments << "\n" << run.output;
        EXPECT_EQ(lines[0].rfind(std::string("lumbrastel: ") + c.option + " wants ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(std::string("such as ") + c.option + " "), std::string::npos) << lines[0];
        // Neither the window nor the saved progress was opened.
        EXPECT_FALSE(std::filesystem::exists(folder.path() + "data")) << c.arguments;
    }
}

TEST(LaunchTest, AScreenshotThatCannotBeWrittenIsReportedOnceAndFailsTheRun)
{
    enginetest::TempFolder folder;
    // Opening /dev/full works, and every write to it fails.
    for (const std::string& target : {std::string("/dev/full"), folder.path() + "missing/shot.png", folder.path()}) {
        const Launch run = launch(folder.path(), "--headless --frames 3 --screenshot " + target);
        EXPECT_NE(run.exitCode, 0) << target << "\n" << run.output;
        EXPECT_NE(run.exitCode, -1) << target << "\n" << run.output;
        int reports = 0;
        for (const std::string& line : linesOf(run.output))
            reports += line.find("cannot save '" + target + "'") != std::string::npos ? 1 : 0;
        EXPECT_EQ(reports, 1) << run.output;
        EXPECT_EQ(run.output.find("saved the frame"), std::string::npos) << run.output;
    }
}

TEST(LaunchTest, AQuitSignalEndsTheGameAtAnyMomentWithTheStoreClosed)
{
    struct Case {
        int signal;
        int afterMs;  // after the window opened: in the boot, in the loading scene, at home
    };
    const Case cases[] = {{SIGTERM, 0}, {SIGTERM, 300}, {SIGINT, 300}, {SIGTERM, 2000}};
    for (const Case& c : cases) {
        enginetest::TempFolder folder;
        enginetest::Program program(LUMBRASTEL_PROGRAM, folder.path(), {"--headless"});
        ASSERT_TRUE(program.waitForOutput("headless 540 x 960", kRunSeconds)) << program.output();
        std::this_thread::sleep_for(std::chrono::milliseconds(c.afterMs));
        program.signal(c.signal);
        ASSERT_TRUE(program.waitForEnd(kQuitSeconds)) << c.afterMs << " ms\n" << program.output();
        EXPECT_EQ(program.exitCode(), 128 + c.signal) << c.afterMs << " ms\n" << program.output();
        // The last connection's close folds the log back into the database.
        if (c.afterMs >= 2000) {
            EXPECT_TRUE(std::filesystem::exists(folder.path() + "data/keyvalues.sqlite"));
            EXPECT_FALSE(std::filesystem::exists(folder.path() + "data/keyvalues.sqlite-wal")) << program.output();
        }
    }
}

} // namespace
