#include "app/GameApplication.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Application.h"

int main(int argc, char** argv)
{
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
