#include "desktop/toolkit/GameServiceLibrary.h"

#include <algorithm>
#include <cstdlib>

#include "desktop/toolkit/NativeCallbacks.h"
#include "desktop/toolkit/StandInClock.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "engine/base/Log.h"
#include "engine/jni/JniHelper.h"
#include "engine/storage/KeyValueStore.h"

using engine::JniHelper;

namespace {

const char* const kTag = "toolkit";
bool g_connected = false;

std::string keyOf(const std::string& id) { return GameServiceLibrary::KEY_PREFIX + id; }

void storeScores(const std::string& id, const std::vector<int>& scores)
{
    std::string text;
    for (int score : scores)
        text += std::to_string(score) + ",";
    engine::KeyValueStore::getInstance()->setStringForKey(keyOf(id).c_str(), text);
}

void submitScore(const std::string& id, int score)
{
    std::vector<int> scores = GameServiceLibrary::getScores(id);
    scores.push_back(score);
    std::sort(scores.begin(), scores.end(), [](int a, int b) { return a > b; });
    if (scores.size() > GameServiceLibrary::kKeptScores)
        scores.resize(GameServiceLibrary::kKeptScores);
    storeScores(id, scores);
}

void connect()
{
    if (g_connected)
        return;
    g_connected = true;
    StandInClock::onJavaThread(
        [] { Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
}

void showLeaderboard(const std::string& id)
{
    connect();
    const std::vector<int> scores = GameServiceLibrary::getScores(id);
    engine::log::info(kTag, "leaderboard '%s': %zu best scores", id.c_str(), scores.size());
    for (size_t i = 0; i < scores.size(); ++i)
        engine::log::info(kTag, "  %zu. %d", i + 1, scores[i]);
    std::string text = "Leaderboard " + id + ":";
    for (size_t i = 0; i < scores.size() && i < 3; ++i)
        text += " " + std::to_string(scores[i]);
    ToolkitOverlay::showText(GameServiceLibrary::PANEL_NAME, ToolkitOverlay::Place::Middle,
                             engine::Color4B(60, 30, 100, 220), scores.empty() ? text + " no scores yet" : text);
    StandInClock::after(GameServiceLibrary::kShowSeconds, "toolkit.leaderboard",
                        [] { ToolkitOverlay::hide(GameServiceLibrary::PANEL_NAME); });
}

std::string topScore(const std::string& id)
{
    const std::vector<int> scores = GameServiceLibrary::getScores(id);
    return scores.empty() ? std::string() : std::to_string(scores.front());
}

} // namespace

std::vector<int> GameServiceLibrary::getScores(const std::string& id)
{
    const std::string text = engine::KeyValueStore::getInstance()->getStringForKey(keyOf(id).c_str());
    std::vector<int> scores;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        const std::string piece = text.substr(start, comma - start);
        char* end = nullptr;
        const long value = std::strtol(piece.c_str(), &end, 10);
        if (!piece.empty() && end && *end == '\0')
            scores.push_back(static_cast<int>(value));
        start = comma + 1;
    }
    return scores;
}

bool GameServiceLibrary::isConnected() { return g_connected; }
void GameServiceLibrary::setConnected(bool connected) { g_connected = connected; }

void GameServiceLibrary::registerMethods()
{
    const std::string c = CLASS_PATH;
    JniHelper::registerStaticMethod(c, "isConnected", "()Z", [] { return g_connected; });
    JniHelper::registerStaticMethod(c, "submitScore", "(Ljava/lang/String;I)V",
                                    [](const std::string& id, int score) { submitScore(id, score); });
    JniHelper::registerStaticMethod(c, "showLeaderboard", "(Ljava/lang/String;)V",
                                    [](const std::string& id) { showLeaderboard(id); });
    JniHelper::registerStaticMethod(c, "getTopScore", "(Ljava/lang/String;)Ljava/lang/String;",
                                    [](const std::string& id) { return topScore(id); });
    JniHelper::registerStaticMethod(c, "getLeaderboardRank", "(Ljava/lang/String;)Ljava/lang/String;",
                                    [](const std::string&) { return std::string(); });
    JniHelper::registerStaticMethod(c, "isGooglePlayServicesAvailable", "()Z", [] { return false; });
    JniHelper::registerStaticMethod(c, "reConnectGameService", "()V", [] { connect(); });
    JniHelper::registerStaticMethod(c, "connectForcely", "()V", [] { connect(); });
    JniHelper::registerStaticMethod(c, "unlockAchievement", "(Ljava/lang/String;)V", [](const std::string& id) {
        engine::log::info(kTag, "achievement unlocked: %s", id.c_str());
    });
    JniHelper::registerStaticMethod(c, "incrementAchievement", "(Ljava/lang/String;I)V",
                                    [](const std::string& id, int steps) {
                                        engine::log::info(kTag, "achievement %s: +%d", id.c_str(), steps);
                                    });
    JniHelper::registerStaticMethod(c, "showAchievement", "()V",
                                    [] { engine::log::info(kTag, "achievements: none on the desktop"); });
}
