/*
 * Checks which log lines reach stderr, how their text is escaped and where the minimum level comes
 * from. The level is global to the process, so the fixture puts it back after a test that changes
 * it. The environment cases run in child programs instead and report the level they found as their
 * exit status.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Log.h"

using namespace engine;

namespace {

// Restores the level the test program had.
class LogTest : public ::testing::Test {
protected:
    void TearDown() override { log::setMinimumLevel(before); }
    // Read when the fixture is constructed, so before the test body can change it.
    const log::Level before = log::getMinimumLevel();
};

TEST_F(LogTest, LinesBelowTheMinimumAreDropped)
{
    const struct {
        log::Level minimum;
        const char* shown;
    } cases[] = {
        {log::Level::Debug, "D/t: 1\nI/t: 2\nW/t: 3\nE/t: 4\n"},
        {log::Level::Info, "I/t: 2\nW/t: 3\nE/t: 4\n"},
        {log::Level::Warn, "W/t: 3\nE/t: 4\n"},
        {log::Level::Error, "E/t: 4\n"},
        {log::Level::Silent, ""},
    };
    // All four levels are logged at each minimum, so a row shows what is kept as well as what is
    // dropped.
    for (const auto& c : cases) {
        log::setMinimumLevel(c.minimum);
        ::testing::internal::CaptureStderr();
        log::debug("t", "%d", 1);
        log::info("t", "%d", 2);
        log::warn("t", "%d", 3);
        log::error("t", "%d", 4);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown) << static_cast<int>(c.minimum);
    }
}

TEST_F(LogTest, ALineCarriesNoRawControlCharacters)
{
    log::setMinimumLevel(log::Level::Info);
    ::testing::internal::CaptureStderr();
    // Tag and message are both escaped. The newline becomes \x0a, so text cannot start a line that
    // looks like a log entry of its own. Escaping goes by character, not by byte: c2 9b is a
    // control character in UTF-8 and is escaped, while c3 a9 is a letter and passes unchanged.
    log::warn("t\x07", "'%s'", "\x1b[2Jred\x7f\nI/forged: line\ttab \xc2\x9b c1 caf\xc3\xa9");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "W/t\\x07: '\\x1b[2Jred\\x7f\\x0aI/forged: line\\x09tab \\xc2\\x9b c1 caf\xc3\xa9'\n");
}

// Each case runs in a fresh program, since the environment is read once, at the first line.
TEST(LogDeathTest, TheMinimumComesFromTheEnvironmentAndIsInfoWithout)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* value;  // null: unset
        log::Level level;
        const char* output;
    } cases[] = {
        {nullptr, log::Level::Info, "^$"},
        {"", log::Level::Info, "^$"},
        {"debug", log::Level::Debug, "^$"},
        {"WARN", log::Level::Warn, "^$"},
        {"error", log::Level::Error, "^$"},
        {"silent", log::Level::Silent, "^$"},
        {"loud\x1b", log::Level::Info,
         "^W/log: LUMBRASTEL_LOG is 'loud\\\\x1b', which is none of .*; the level is info\n$"},
    };
    for (const auto& c : cases) {
        // Set in the parent, since the child inherits the environment when it starts.
        if (c.value)
            ::setenv(log::LEVEL_SETTING, c.value, 1);
        else
            ::unsetenv(log::LEVEL_SETTING);
        // The level travels as the exit status, and the pattern is matched against the child's
        // stderr: empty for a known, empty or unset value, one warning for an unknown one.
        EXPECT_EXIT(std::_Exit(static_cast<int>(log::getMinimumLevel())),
                    ::testing::ExitedWithCode(static_cast<int>(c.level)), c.output)
            << (c.value ? c.value : "unset");
    }
    // A level set in code wins.
    ::setenv(log::LEVEL_SETTING, "debug", 1);
    // The debug line would show if the environment still counted, so the empty output proves the
    // level set in code.
    EXPECT_EXIT((log::setMinimumLevel(log::Level::Error), log::debug("t", "hidden"),
                 std::_Exit(static_cast<int>(log::getMinimumLevel()))),
                ::testing::ExitedWithCode(static_cast<int>(log::Level::Error)), "^$");
    ::unsetenv(log::LEVEL_SETTING);
}

} // namespace
