#include "app/GameApplication.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Window.h"

int main(int argc, char** argv)
{
    // Headless or not is settled first: the game may start sound before the window opens.
    engine::LaunchOptions options = engine::LaunchOptions::parse(argc, argv);
    engine::Window::chooseDrivers(options);
    appInit();
    // The Java side answers before the game's first call to it, which comes in the launch.
    ToolkitStandIns::registerAll();
    SongStandIns::registerAll();
    engine::Application* app = engine::Application::getInstance();
    int code = app->run(options);
    // Deleted at exit, although the game never asks, so that leak checks stay quiet.
    delete app;
    return code;
}
