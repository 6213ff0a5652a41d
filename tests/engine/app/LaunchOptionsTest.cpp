/*
 * Feeds argument lists to the option parser and checks the values it fills in and the errors it
 * words. Good input has to leave the error empty. Bad input has to name the option, quote the
 * value, show an example and leave frames and size at their defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/LaunchOptions.h"

using namespace engine;

namespace {

// Puts a program name in front, as in a real argv, so the options begin at index 1.
LaunchOptions parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "lumbrastel");
    return LaunchOptions::parse(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(LaunchOptionsTest, ReadsTheOptionsItKnows)
{
    // The unknown option at the end is passed over without an error.
    LaunchOptions o = parse({"--size", "720x1280", "--headless", "--frames", "120", "--screenshot", "out.png", "--other"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshot, "out.png");

    // The ends of the ranges are good values.
    LaunchOptions edges = parse({"--size", "1x16384", "--frames", "2147483647"});
    EXPECT_TRUE(edges.error.empty()) << edges.error;
    EXPECT_EQ(edges.width, 1);
    EXPECT_EQ(edges.height, LaunchOptions::MAX_SIDE);
    // The largest int is accepted; one more, 2147483648, is among the errors below.
    EXPECT_EQ(edges.frames, 2147483647);
}

TEST(LaunchOptionsTest, ABadOrMissingValueIsAnErrorThatSaysHowToWriteIt)
{
    struct Case {
        std::vector<const char*> args;
        const char* option;  // named in the error
        const char* got;     // quoted in the error, or null when there was no value
    };
    // 4294967297 is 2^32 + 1, which would wrap to a harmless-looking 1 in 32 bits, so the range
    // must be checked before narrowing. An empty text is quoted as a bad value for --frames, but
    // counts as no value for --screenshot.
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames", "abc"},
        {{"--frames", "0"}, "--frames", "0"},
        {{"--frames", "-5"}, "--frames", "-5"},
        {{"--frames", "+5"}, "--frames", "+5"},
        {{"--frames", "12x"}, "--frames", "12x"},
        {{"--frames", ""}, "--frames", ""},
        {{"--frames", "2147483648"}, "--frames", "2147483648"},
        {{"--frames", "99999999999999999999"}, "--frames", "99999999999999999999"},
        {{"--headless", "--frames"}, "--frames", nullptr},
        {{"--size", "4294967297x4294967297"}, "--size", "4294967297x4294967297"},
        {{"--size", "540x4294967297"}, "--size", "540x4294967297"},
        {{"--size", "16385x960"}, "--size", "16385x960"},
        {{"--size", "0x960"}, "--size", "0x960"},
        {{"--size", "540"}, "--size", "540"},
        {{"--size", "540x"}, "--size", "540x"},
        {{"--size", "540x960x2"}, "--size", "540x960x2"},
        {{"--size", "-540x960"}, "--size", "-540x960"},
        {{"--size"}, "--size", nullptr},
        {{"--screenshot"}, "--screenshot", nullptr},
        {{"--screenshot", ""}, "--screenshot", nullptr},
        // The first bad option is the one named.
        {{"--frames", "x", "--size", "y"}, "--frames", "x"},
    };
    for (const Case& c : cases) {
        const LaunchOptions o = parse(c.args);
        std::string line;
        for (const char* arg : c.args)
            line += std::string(arg) + " ";
        // Stops here if there is no error text, because the checks below search in it.
        ASSERT_FALSE(o.error.empty()) << line;
        EXPECT_EQ(o.error.find('\n'), std::string::npos) << o.error;
        // rfind from position 0 can match only at the start, so the message must begin with the
        // option's name.
        EXPECT_EQ(o.error.rfind(c.option, 0), 0u) << o.error;
        EXPECT_NE(o.error.find("such as " + std::string(c.option) + " "), std::string::npos) << o.error;
        if (c.got) {
            EXPECT_NE(o.error.find("got '" + std::string(c.got) + "'"), std::string::npos) << o.error;
        }
        // Nothing bad is taken up.
        EXPECT_EQ(o.frames, 0) << o.error;
        // A size is taken whole or not at all: in "540x4294967297" the good width is dropped along
        // with the bad height.
        EXPECT_EQ(o.width, LaunchOptions::DEFAULT_WIDTH) << o.error;
        EXPECT_EQ(o.height, LaunchOptions::DEFAULT_HEIGHT) << o.error;
    }
}
