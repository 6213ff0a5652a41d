#pragma once

#include <string>
#include <vector>

// The desktop side of "cn/quendrix/toolkit/GameServiceLibrary": a local leaderboard per id in
// the key-value store, each score once and the best first (the highest, or the fastest for
// race challenges). The service starts unconnected; showing a leaderboard connects it
// (reported through the connection callback) and opens a panel with the challenge's name, the
// player's best and the kept scores, closed by a tap beside it or the back key.
class GameServiceLibrary {
public:
    static constexpr const char* CLASS_PATH = "cn/quendrix/toolkit/GameServiceLibrary";
    static constexpr const char* KEY_PREFIX = "leaderboard_";
    static constexpr size_t kKeptScores = 10;
    static constexpr const char* PANEL_NAME = "toolkit.leaderboard";

    static void registerMethods();
    static std::vector<int> getScores(const std::string& leaderboardId);
    static bool isConnected();
    static void setConnected(bool connected);
};
