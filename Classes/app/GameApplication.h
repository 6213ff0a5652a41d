#pragma once

#include "engine/app/Application.h"

// The system's one entry from the engine: its launch handler brings the whole system up and
// shows the first scene; going to the background stops the frame loop and the music.
class GameApplication : public engine::Application {
public:
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

    // Seeds the 48-bit random generator with the current time in seconds.
    GameApplication();
    ~GameApplication() override;

    // Always true: start-up has no failure path.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // Red, green, blue and alpha of 8 bits, depth 24, stencil 8.
    void initGLContextAttrs() override;

private:
    void installResourceDecoder();
    // Seams for the cross-promotion catalogue and its server client, which are built later:
    // the catalogue appends its language folder to the search paths, so it must start before
    // the "littleGames" paths; both are released at the end.
    void startCrossPromotion();
    void releasePromotionServices();
    // The banner sits at the bottom and starts hidden.
    void placeBanner();
};

// The app-init entry: one debug line under the tag "main", then the application object, which
// the system never deletes. main() then runs it:
//     appInit();
//     return engine::Application::getInstance()->run(argc, argv);
void appInit();
