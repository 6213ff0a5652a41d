#include "desktop/DesktopProgram.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/stand-ins/SoundNotePlayer.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/Window.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/text/FontLibrary.h"

namespace {

// Text falls back over the fonts the game ships, listed one per line in "fonts/fallback.txt";
// without that list the engine keeps its chain of system fonts.
void useShippedFallbackFonts()
{
    std::istringstream list(engine::FileUtils::getInstance()->getStringFromFile("fonts/fallback.txt"));
    std::vector<std::string> fonts;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            fonts.push_back(line);
    }
    if (!fonts.empty())
        engine::FontLibrary::getInstance()->setFallbackFonts(fonts);
}

} // namespace

int runDesktopProgram(int argc, char** argv)
{
    // Before anything that may block, so that a stuck start still ends on SIGTERM or SIGINT.
    engine::QuitSignals::install();
    // Headless or not is settled first: the game may start sound before the window opens.
    engine::LaunchOptions options = engine::LaunchOptions::parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "lumbrastel: %s\n", options.error.c_str());
        return engine::Application::EXIT_BAD_OPTION;
    }
    if (!options.headless && !engine::Window::hasDisplay()) {
        std::fprintf(stderr, "lumbrastel: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
                             "to run without one, add --headless (and --frames N to stop after N frames)\n");
        return 1;
    }
    // The screenshot goes where the command was started, whatever the game does with its
    // working folder later.
    if (!options.screenshot.empty()) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(options.screenshot, error);
        if (!error)
            options.screenshot = absolute.string();
    }
    engine::Window::chooseDrivers(options);
    useShippedFallbackFonts();
    appInit();
    // The Java side answers before the game's first call to it, which comes in the launch.
    ToolkitStandIns::registerAll();
    SongStandIns::registerAll();
    engine::Application* app = engine::Application::getInstance();
    // The note samples are decoded on a worker for the open audio device, which the game's
    // application closes as it goes: the worker is waited for (and its samples freed) first.
    app->setWillTerminate([] { SoundNotePlayer::destroyInstance(); });
    int code = app->run(options);
    // Deleted at exit, although the game never asks, so that leak checks stay quiet.
    delete app;
    // Closed last, after whatever the application saved on its way out.
    engine::KeyValueStore::destroyInstance();
    return code;
}
