/*
 * Checks GameCenterPlatform's calls into Java and the connection reports that come back. Outgoing
 * operations are compared as text in `calls`, with recorded methods supplying fixed return values;
 * without such methods the wrapper has to give defaults. Incoming reports are made through
 * fromJava and take effect at the next step(). The object is a singleton, so its callback slot
 * carries over between tests unless cleared.
 */
#include <gtest/gtest.h>

#include "myad/GameCenterPlatform.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

const std::string kLib = "cn/quendrix/toolkit/GameServiceLibrary";
const std::string kStr = "Ljava/lang/String;";

class GameCenterPlatformTest : public platformtest::PlatformFixture {
protected:
    void TearDown() override
    {
        // The callback set in a test captures the fixture, which is destroyed after the test while
        // the singleton stays.
        games()->m_connectedCallback = nullptr;
        PlatformFixture::TearDown();
    }
    GameCenterPlatform* games() { return GameCenterPlatform::getInstance(); }
};

TEST_F(GameCenterPlatformTest, EveryOperationReachesItsJavaMethod)
{
    record<bool>(kLib, "isConnected", "()Z", true);
    recordVoid<std::string, int>(kLib, "submitScore", "(" + kStr + "I)V");
    recordVoid<std::string>(kLib, "showLeaderboard", "(" + kStr + ")V");
    // Scores and ranks come from Java as strings, so the expected values are "99" and "7", not
    // numbers.
    record<std::string, std::string>(kLib, "getTopScore", "(" + kStr + ")" + kStr, std::string("99"));
    record<std::string, std::string>(kLib, "getLeaderboardRank", "(" + kStr + ")" + kStr, std::string("7"));
    record<bool>(kLib, "isGooglePlayServicesAvailable", "()Z", true);
    recordVoid<>(kLib, "reConnectGameService", "()V");
    recordVoid<>(kLib, "connectForcely", "()V");
    recordVoid<std::string>(kLib, "unlockAchievement", "(" + kStr + ")V");
    recordVoid<std::string, int>(kLib, "incrementAchievement", "(" + kStr + "I)V");
    recordVoid<>(kLib, "showAchievement", "()V");

    EXPECT_TRUE(games()->isConnected());
    games()->submitScore("board_2", 1234);
    games()->showLeaderboard("board_2");
    EXPECT_EQ(games()->getTopScore("board_2"), "99");
    EXPECT_EQ(games()->getRank("board_2"), "7");
    EXPECT_TRUE(games()->isGooglePlayServicesAvailable());
    games()->reConnectGameService();
    games()->connectForcely();
    games()->unlockAchievement("a1");
    games()->incrementAchievement("a1", 3);
    games()->showAchievements();
    // Two Java names differ from the C++ ones: getRank calls getLeaderboardRank, and
    // showAchievements calls showAchievement. Queries are recorded like the other calls, so they
    // have their place in the order.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "isConnected()", "submitScore(\"board_2\", 1234)", "showLeaderboard(\"board_2\")",
                         "getTopScore(\"board_2\")", "getLeaderboardRank(\"board_2\")",
                         "isGooglePlayServicesAvailable()", "reConnectGameService()", "connectForcely()",
                         "unlockAchievement(\"a1\")", "incrementAchievement(\"a1\", 3)", "showAchievement()"}));
}

TEST_F(GameCenterPlatformTest, MissingMethodsGiveDefaultsAndTheSlotsKeepTheirStartValues)
{
    // No Java method is registered in this test: the bool query gives false, the string queries
    // give empty text, and submitScore does nothing visible.
    EXPECT_FALSE(games()->isConnected());
    EXPECT_EQ(games()->getTopScore("board_2"), "");
    EXPECT_EQ(games()->getRank("board_2"), "");
    games()->submitScore("board_2", 5);
    EXPECT_TRUE(boxes.empty());
    // The overload without a board returns an int kept on the C++ side, a different thing from the
    // string query above.
    EXPECT_EQ(games()->getTopScore(), 88245);
    EXPECT_EQ(games()->getTmpRank(), -1);
}

TEST_F(GameCenterPlatformTest, TwoConnectionReportsAfterOneTapSubmitOnce)
{
    runScene();
    recordVoid<std::string, int>(kLib, "submitScore", "(" + kStr + "I)V");
    // Empties its own slot when it runs, which makes it good for one report. The second report
    // finds no callback and must pass without a submit.
    games()->m_connectedCallback = [this] {
        games()->m_connectedCallback = nullptr;
        games()->submitScore("board_2", 42000);
    };
    fromJava([] { Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
    fromJava([] { Java_cn_quendrix_toolkit_GameServiceLibrary_onGameServiceConnected(nullptr, nullptr); });
    // These two reports are made with no callback of their own set in this test, and must add no
    // call.
    fromJava([] { Java_cn_quendrix_toolkit_GameServiceLibrary_onFinish(nullptr, nullptr); });
    fromJava([] { Java_cn_quendrix_toolkit_GameServiceLibrary_onUnFinished(nullptr, nullptr); });
    // The reports have been made but not handled yet, so the score goes out during step(), not
    // inside the Java call.
    EXPECT_TRUE(calls.empty());
    step();
    EXPECT_EQ(calls, std::vector<std::string>{"submitScore(\"board_2\", 42000)"});
}

} // namespace
