#include "desktop/BootApplication.h"
#include "engine/base/Log.h"

namespace {

// The app-init entry: one application object for the whole run, deleted at exit so that
// leak checks stay quiet.
engine::Application* appInit()
{
    engine::log::debug("main", "lumbrastel starting");
    return new BootApplication();
}

} // namespace

int main(int argc, char** argv)
{
    engine::Application* app = appInit();
    int code = app->run(argc, argv);
    delete app;
    return code;
}
