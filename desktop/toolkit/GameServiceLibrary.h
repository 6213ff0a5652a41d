#pragma once

#include <string>
#include <vector>

// The desktop side of "cn/quendrix/toolkit/GameServiceLibrary": a local leaderboard per id in
// the key-value store (the best scores, highest first). The service starts unconnected;
// showing a leaderboard connects it (reported through the connection callback) and lists the
// best scores.
class GameServiceLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/toolkit/GameServiceLibrary";
    static constexpr const char* KEY_PREFIX = "leaderboard_";
    static constexpr size_t kKeptScores = 10;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr const char* PANEL_NAME = "toolkit.leaderboard";

    static void registerMethods();
    static std::vector<int> getScores(const std::string& leaderboardId);
    static bool isConnected();
    static void setConnected(bool connected);
};
