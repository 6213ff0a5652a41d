#pragma once

#include <functional>

namespace engine {
class Scene;
}

// Where a tile challenge hands its result: the challenge results screen registers its factory
// here (it makes the scene and gives it the score, fail flag and time through its setters).
// Until one is registered no results scene is made and the run simply leaves its scene.
class ArcadeResults {
public:
    struct Result {
        bool hasScore = false; // the race's success gives no score
        int score = 0;
        bool isFail = false;   // only the race marks a failure
        bool hasTime = false;  // only the race's success gives its time
        float timeCost = 0;    // seconds
    };
    // A results scene in the release pool, or null.
    using Factory = std::function<engine::Scene*(const Result&)>;

    static void setFactory(Factory factory) { factory_() = std::move(factory); }
    // The results scene of `result`, or null when no factory is registered.
    static engine::Scene* create(const Result& result) { return factory_() ? factory_()(result) : nullptr; }

private:
    static Factory& factory_() { static Factory f; return f; }
};
