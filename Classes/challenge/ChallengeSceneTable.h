#pragma once

#include <functional>

#include "challenge/eGameMode.h"

namespace engine {
class Scene;
}

// The scene of each challenge kind, as the launcher starts it: the function that creates it
// (with the settings the scene itself takes, such as the song scene's play mode) and whether
// it is pushed at once or after the banner is shown. A kind whose scene is not built yet has
// no creator; each game's scene is added to the table in ChallengeSceneTable.cpp.
class ChallengeSceneTable {
public:
    // A scene in the release pool, or null when its initialisation fails.
    using Creator = std::function<engine::Scene*()>;

    enum class Push {
        NONE,         // the kind has no scene
        AT_ONCE,      // pushed right after it is created
        AFTER_BANNER, // pushed once the banner is shown
    };

    // Empty when the kind's scene is not built yet, or the kind is out of range.
    static Creator getCreator(eGameMode kind);
    static Push getPush(eGameMode kind);

    // Puts a creator in place of the built-in one (tests, and games registered at start);
    // an empty one leaves the kind without a scene.
    static void setCreator(eGameMode kind, Creator creator);
    // Back to the built-in creators.
    static void resetCreators();
};
