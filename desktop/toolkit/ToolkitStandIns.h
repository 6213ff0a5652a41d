#pragma once

// Registers every desktop stand-in of the Java side with the engine's Java bridge. Called once
// at start-up, after the engine exists and before the game's first Java call.
class ToolkitStandIns {
public:
    static void registerAll();
};
