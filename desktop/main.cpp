#include "app/GameApplication.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/app/Window.h"

int main(int argc, char** argv)
{
    engine::Window::prepareDrivers(engine::LaunchOptions::parse(argc, argv));
    appInit();
    // The Java side answers before the game's first call to it, which comes in the launch.
    ToolkitStandIns::registerAll();
    SongStandIns::registerAll();
    engine::Application* app = engine::Application::getInstance();
    int code = app->run(argc, argv);
    // Deleted at exit, although the game never asks, so that leak checks stay quiet.
    delete app;
    return code;
}
