#pragma once

#include "engine/app/Application.h"

// The engine's own first scene, shown until the game's start-up takes over: a plain coloured
// scene with a few shapes, fitted to a 720 × 1280 portrait design.
class BootApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
};
