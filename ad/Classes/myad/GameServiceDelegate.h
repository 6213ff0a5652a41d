#pragma once

#include <string>

#include "engine/base/Ref.h"

// A game-service delegate with no service behind it: every operation does nothing, nobody is
// ever signed in and the player has no id. GameCenterPlatform is the one the game uses.
class GameServiceDelegate : public engine::Ref {
public:
    CREATE_FUNC(GameServiceDelegate);

    bool init();
    void signIn();
    bool isSignedIn() const;
    void showLeaderboard(const std::string& leaderboardId);
    void showAchievements();
    void submitScore(const std::string& leaderboardId, int score);
    void unlockAchievement(const std::string& achievementId);
    void incrementAchievement(const std::string& achievementId, int steps);
    std::string getPlayerId() const;
};
