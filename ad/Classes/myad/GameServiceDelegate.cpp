/*
 * Gives callers fixed answers and keeps no state: init reports success although isSignedIn stays
 * false, so code that checks it takes its signed-out path, and submitted scores are dropped.
 */
#include "myad/GameServiceDelegate.h"

bool GameServiceDelegate::init() { return true; }
void GameServiceDelegate::signIn() {}
bool GameServiceDelegate::isSignedIn() const { return false; }
void GameServiceDelegate::showLeaderboard(const std::string&) {}
void GameServiceDelegate::showAchievements() {}
void GameServiceDelegate::submitScore(const std::string&, int) {}
void GameServiceDelegate::unlockAchievement(const std::string&) {}
void GameServiceDelegate::incrementAchievement(const std::string&, int) {}
std::string GameServiceDelegate::getPlayerId() const { return std::string(); }
