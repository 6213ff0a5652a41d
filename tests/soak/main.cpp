// The soak: random play over the whole app for a while, under the sanitizer build in
// scripts/soak and scripts/test. Usage: lumbrastel_soak [--seconds N] [--seed S] [--log LEVEL] [--trail]
// It exits non-zero on a crash, a sanitizer or leak report, or a frame that hangs, printing the
// seed and the last actions; otherwise it prints what it did.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "engine/base/Log.h"
#include "tests/soak/Soak.h"
#include "tests/soak/SoakTrail.h"

namespace {

struct Arguments {
    double seconds = 60;
    uint64_t seed = std::random_device()();
    engine::log::Level log = engine::log::Level::Error;
    bool trail = false;
};

bool readLevel(const char* name, engine::log::Level& level)
{
    static const std::pair<const char*, engine::log::Level> kLevels[] = {
        {"debug", engine::log::Level::Debug}, {"info", engine::log::Level::Info},
        {"warn", engine::log::Level::Warn},   {"error", engine::log::Level::Error},
        {"silent", engine::log::Level::Silent},
    };
    for (const auto& [text, value] : kLevels)
        if (std::strcmp(name, text) == 0) {
            level = value;
            return true;
        }
    return false;
}

bool parse(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--trail") {
            arguments.trail = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value == nullptr)
            return false;
        char* end = nullptr;
        if (flag == "--seconds")
            arguments.seconds = std::strtod(value, &end);
        else if (flag == "--seed")
            arguments.seed = std::strtoull(value, &end, 10);
        else if (flag == "--log" && readLevel(value, arguments.log))
            end = const_cast<char*>(value) + std::strlen(value);
        if (end == nullptr || *end != '\0' || arguments.seconds < 0)
            return false;
        ++i;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (!parse(argc, argv, arguments)) {
        std::fprintf(stderr, "usage: %s [--seconds N] [--seed S] [--log debug|info|warn|error|silent] [--trail]\n", argv[0]);
        return 2;
    }
    // No display and no sound card needed; a caller may still choose real drivers.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::log::setMinimumLevel(arguments.log);
    SoakTrail::setReplay(arguments.seed, arguments.seconds);
    SoakTrail::setEcho(arguments.trail);
    SoakTrail::installCrashHandlers();
    std::printf("soak: seed %" PRIu64 ", %.0f s\n", arguments.seed, arguments.seconds);
    std::fflush(stdout);

    bool passed = false;
    Soak::Figures figures;
    {
        Soak soak(arguments.seed, arguments.seconds);
        passed = soak.run();
        figures = soak.getFigures();
    }
    std::printf("soak: frames %ld, boots %d, challenges started %d (kinds %zu of %d), songs started %d, inputs %ld\n",
                figures.frames, figures.boots, figures.challengesStarted, figures.kindsStarted.size(),
                figures.kindsStartable, figures.songsStarted, figures.inputs);
    std::printf("soak: screens seen %zu, game exits %d, pops to home %d, longest frame %.3f s (%s)\n",
                figures.scenesSeen.size(), figures.appExits, figures.forcedHome, figures.longestFrame,
                figures.longestFrameOn.c_str());
    std::printf("soak: memory (RSS) %.1f MB at start, %.1f MB at end\n", figures.rssStartKb / 1024.0,
                figures.rssEndKb / 1024.0);
    std::printf("soak: %s\n", passed ? "passed" : "FAILED");
    return passed ? 0 : 1;
}
