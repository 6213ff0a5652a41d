/*
 * Forwards leaderboard, achievement and connection requests to static methods of one Java class
 * and runs stored functions when that class reports back. Requests go straight through the JNI
 * helpers, with m_javaClassName naming the target. Reports arrive in the exported C functions, hop
 * to the engine thread and end in the on... methods. The top score and rank slots are plain values
 * held here, which the Java queries neither read nor update.
 */
#include "myad/GameCenterPlatform.h"

#include "engine/jni/JniHelper.h"
#include "myad/AdSupport.h"

using adsupport::callVoid;
using adsupport::performInEngineThread;
using adsupport::runCopy;
using engine::JniHelper;
using engine::JniMethodInfo;

GameCenterPlatform* GameCenterPlatform::_instance = nullptr;

GameCenterPlatform* GameCenterPlatform::getInstance()
{
    // Setup is part of the first access: init supplies the Java class name, without which no call
    // would find its method.
    if (!_instance) {
        _instance = new GameCenterPlatform();
        _instance->init();
    }
    return _instance;
}

// Calling this again resets both slots and puts back the default class name, undoing an earlier
// setJavaClassName.
bool GameCenterPlatform::init()
{
    setJavaClassName(kClassName);
    m_topScore = kInitialTopScore;
    m_tmpRank = kInitialTmpRank;
    return true;
}

namespace {

bool callBool(const std::string& classPath, const char* method)
{
    JniMethodInfo info;
    // The lookup comes first and short-circuits, so the call is never made with an unfilled info.
    // A missing method therefore reads as false, just like a "no" from Java.
    return JniHelper::getStaticMethodInfo(info, classPath, method, "()Z") && JniHelper::callStaticBooleanMethod(info);
}

std::string callString(const std::string& classPath, const char* method, const std::string& text)
{
    JniMethodInfo info;
    // A missing method gives an empty string, so callers must be ready for text that is not a
    // number.
    if (!JniHelper::getStaticMethodInfo(info, classPath, method, "(Ljava/lang/String;)Ljava/lang/String;"))
        return std::string();
    return JniHelper::callStaticStringMethod(info, text);
}

} // namespace

bool GameCenterPlatform::isConnected() { return callBool(m_javaClassName, "isConnected"); }

void GameCenterPlatform::submitScore(const std::string& leaderboardId, int score)
{
    // The signature has to match the Java method exactly, here a string and an int returning
    // nothing, or the lookup fails.
    callVoid(m_javaClassName, "submitScore", "(Ljava/lang/String;I)V", leaderboardId, score);
}

void GameCenterPlatform::showLeaderboard(const std::string& leaderboardId)
{
    callVoid(m_javaClassName, "showLeaderboard", "(Ljava/lang/String;)V", leaderboardId);
}

// Asks Java for the given leaderboard on each call; the overload without an argument only returns
// the local m_topScore.
std::string GameCenterPlatform::getTopScore(const std::string& leaderboardId)
{
    return callString(m_javaClassName, "getTopScore", leaderboardId);
}

std::string GameCenterPlatform::getRank(const std::string& leaderboardId)
{
    // The Java method goes by another name than this one, so renaming either side means changing
    // this string.
    return callString(m_javaClassName, "getLeaderboardRank", leaderboardId);
}

bool GameCenterPlatform::isGooglePlayServicesAvailable() { return callBool(m_javaClassName, "isGooglePlayServicesAvailable"); }
void GameCenterPlatform::reConnectGameService() { callVoid(m_javaClassName, "reConnectGameService", "()V"); }
void GameCenterPlatform::connectForcely() { callVoid(m_javaClassName, "connectForcely", "()V"); }

void GameCenterPlatform::unlockAchievement(const std::string& achievementId)
{
    callVoid(m_javaClassName, "unlockAchievement", "(Ljava/lang/String;)V", achievementId);
}

void GameCenterPlatform::incrementAchievement(const std::string& achievementId, int steps)
{
    callVoid(m_javaClassName, "incrementAchievement", "(Ljava/lang/String;I)V", achievementId, steps);
}

// The Java name is singular here, unlike the C++ one.
void GameCenterPlatform::showAchievements() { callVoid(m_javaClassName, "showAchievement", "()V"); }

void GameCenterPlatform::onFinish() { runCopy(m_finishCallback); }
void GameCenterPlatform::onUnFinshed() { runCopy(m_unFinishedCallback); }
void GameCenterPlatform::onGameCenterConnected() { runCopy(m_connectedCallback); }

extern "C" {

// The exported name spells out the Java package, class and method, which is how JNI finds it;
// renaming any of them breaks the link.
void Java_cn_quendrix_toolkit_GameServiceLibrary_onFinish(void*, void*)
{
    performInEngineThread([] { GameCenterPlatform::getInstance()->onFinish(); });
}

void Java_cn_quendrix_toolkit_GameServiceLibrary_onUnFinished(void*, void*)
{
    // The instance is looked up on the engine thread, so a report that comes before any other use
    // creates it there.
    performInEngineThread([] { GameCenterPlatform::getInstance()->onUnFinshed(); });
}

void Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(void*, void*)
{
    // Whatever m_connectedCallback holds when the queued function runs is what gets called, not
    // what it held when Java reported.
    performInEngineThread([] { GameCenterPlatform::getInstance()->onGameCenterConnected(); });
}

} // extern "C"
