#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// Leaderboards and achievements on the platform's game service, through the makers' Java class.
// A screen that must wait for the service to connect stores a function in m_connectedCallback
// (bound to the screen with CScreenCallback). Engine thread only.
class GameCenterPlatform : public engine::Ref {
public:
    static constexpr const char* kClassName = "cn/quendrix/toolkit/GameServiceLibrary";
    static constexpr int kInitialTopScore = 88245;
    static constexpr int kInitialTmpRank = -1;

    static GameCenterPlatform* getInstance();
    bool init();

    void setJavaClassName(const std::string& classPath) { m_javaClassName = classPath; }

    bool isConnected();
    void submitScore(const std::string& leaderboardId, int score);
    void showLeaderboard(const std::string& leaderboardId);
    std::string getTopScore(const std::string& leaderboardId);
    std::string getRank(const std::string& leaderboardId);
    bool isGooglePlayServicesAvailable();
    void reConnectGameService();
    void connectForcely();
    void unlockAchievement(const std::string& achievementId);
    void incrementAchievement(const std::string& achievementId, int steps);
    void showAchievements();

    virtual int getTopScore() const { return m_topScore; }
    virtual void setTopScore(int score) { m_topScore = score; }
    virtual int getTmpRank() const { return m_tmpRank; }
    virtual void setTmpRank(int rank) { m_tmpRank = rank; }

    void onFinish();
    void onUnFinshed();
    void onGameCenterConnected();

    std::function<void()> m_finishCallback;      // run on the Java side's finish report
    std::function<void()> m_unFinishedCallback;  // run on the Java side's unfinished report

private:
    int m_topScore = 0;  // a top-score slot, kInitialTopScore after init

    int m_tmpRank = 0;  // a rank slot, kInitialTmpRank after init

public:
    std::function<void()> m_connectedCallback;  // run when the Java side reports the service connected

private:
    GameCenterPlatform() = default;
    ~GameCenterPlatform() override = default;

    static GameCenterPlatform* _instance;
    std::string m_javaClassName;  // the Java class of all calls
};

extern "C" {
void Java_cn_quendrix_toolkit_GameServiceLibrary_onFinish(void* env, void* clazz);
void Java_cn_quendrix_toolkit_GameServiceLibrary_onUnFinished(void* env, void* clazz);
void Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(void* env, void* clazz);
}
