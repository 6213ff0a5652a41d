#pragma once

#include <functional>

#include "engine/math/Color.h"

namespace engine {
class LayerColor;
class Node;
class Scene;
}

// The end of a skill game's run: the interstitial gate, then the challenge results with the
// run's score in place of the game's scene.
class ChallengeHandOff {
public:
    static constexpr const char* kTag = "ChallengeHandOff";

    // Makes the scene shown in place of the game for a run's score; null when it fails.
    using ResultsMaker = std::function<engine::Scene*(int score)>;

    // Pops the running scene and pushes the results; without results (their initialisation
    // failed) the game is still popped, so the player is never stuck in a finished run.
    static void toResults(int score);
    // The same with another results scene (an empty maker means the challenge results).
    static void toResults(int score, ResultsMaker make);

    // Covers the window from `parent` with a layer of `color` (named "overlay") that swallows
    // every touch: a finished run takes no more input while it plays out its end.
    static engine::LayerColor* addTouchShield(engine::Node* parent, int zOrder, const engine::Color4B& color);

    // The challenge results with `score` set, or null with a log line.
    static engine::Scene* makeChallengeResults(int score);
};
