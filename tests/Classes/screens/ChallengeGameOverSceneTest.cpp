/*
 * Drives the end-of-game results scene inside a booted application and checks what it pays,
 * reports and displays. A test makes a challenge current, builds the scene from a result, pushes
 * it over the home scene and steps the harness. The payment and the leaderboard call are checked
 * once the scene is on show, since showing it is what triggers them. Gold, level, best scores and
 * the current challenge live in shared singletons, so the tests measure differences or reset the
 * values they depend on. Calls that would go to Java land in registered lambdas, and the
 * world-record service is played by a local HTTPS server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "arcade/ArcadeResults.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "engine/app/Harness.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "engine/network/HttpClient.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Settings.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameResults.h"
#include "menus/LevelUpDialog.h"
#include "myad/CAdsDelegate.h"
#include "myad/GameCenterPlatform.h"
#include "rate/RateData.h"
#include "screens/home/HomeScene.h"
#include "screens/over/BeatUserRate.h"
#include "screens/over/ChallengeGameOverScene.h"
#include "screens/over/SiblingBanner.h"
#include "signin/SignInManager.h"
#include "tests/ad/myad/HttpsTestServer.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// One recorded call of the faked "submitScore": the board it named and the integer it carried,
// which for a race is the time in milliseconds.
struct Submission {
    std::string leaderboard;
    int value;
};

// The application booted headless to its home scene on a fresh writable folder; results are
// pushed over the home scene as a game that ends would.
class ChallengeGameOverSceneTest : public enginetest::AppTest {
protected:
    // Replaces the platform's score call with a recorder and puts the play counter at zero. A
    // level completed by accident would add its own gold to the reward and upset the exact amounts
    // expected below.
    void afterBoot() override
    {
        // The signature string has to agree with the lambda's parameters: a Java string and an int
        // in, nothing out. The lambda writes into the fixture, so a test can look at the calls
        // after stepping.
        engine::JniHelper::registerStaticMethod(GameCenterPlatform::kClassName, "submitScore", "(Ljava/lang/String;I)V",
                                                [this](const std::string& board, int value) {
                                                    submissions.push_back({board, value});
                                                });
        // No play in these tests completes a level unless it says so.
        GameData::getInstance()->setCurrentLevelPlayedTimes(0);
    }

    // Makes the challenge of `kind` current, hands `result` over as a tile challenge does and
    // shows the results; null when the catalogue has no challenge of that kind.
    ChallengeGameOverScene* showArcadeResults(eGameMode kind, const ArcadeResults::Result& result)
    {
        ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(kind);
        if (challenge == nullptr)
            return nullptr;
        // Set before the scene is created and shown, because the scene takes its reward rule, best
        // score and board from the current challenge.
        ChallengesManager::getInstance()->setCurrentChallenge(challenge);
        Scene* results = ArcadeResults::create(result);
        if (results == nullptr)
            return nullptr;
        SceneManager::getInstance()->pushScene(results);
        // The pushed scene needs steps to take over and do its work on entering; only then is it
        // looked up as the running scene. A scene of another type gives null, which the callers
        // assert against.
        harness->step(2);
        return running<ChallengeGameOverScene>();
    }
    // Builds a result that carries a score and no time. The score may be negative, and `fail`
    // marks a run that ended without reaching its goal.
    static ArcadeResults::Result scoreResult(int score, bool fail = false)
    {
        ArcadeResults::Result result;
        result.hasScore = true;
        result.score = score;
        result.isFail = fail;
        return result;
    }
    // Builds a result that carries a time in seconds and no score; the scene turns it into whole
    // milliseconds for the best score and the board.
    static ArcadeResults::Result timeResult(float seconds)
    {
        ArcadeResults::Result result;
        result.hasTime = true;
        result.timeCost = seconds;
        return result;
    }

    // Grows with each faked submission and is not emptied by showArcadeResults, so a test that
    // counts calls clears it first.
    std::vector<Submission> submissions;
};

// Runs a table of finished games through the whole path: show the results, compare the gold, best
// score, submission and beaten share, then leave and compare the world record. The order of rows
// matters, because the best score left by one row is the starting point of the next of that kind.
TEST_F(ChallengeGameOverSceneTest, RewardBestScoreSubmissionsAndShareBeatenFollowTheKind)
{
    // Race gold falls as the time grows: 9 s pays 50, 12.3456 s pays 30 and 40 s pays 10. A failed
    // race and the relay pay a tenth of the score in whole numbers, so 37 gives 3 and 5 gives 0.
    const struct {
        const char* what;
        eGameMode kind;
        ArcadeResults::Result result;
        int worldRecord;
        int gold;
        // The value of this run, not the best one: the 40 s race sends 40000 although the best
        // stays at 12345.
        int submitted;      // -1: nothing is submitted
        int bestAfter;      // the cases run in order on one challenge per kind
        // Zero when the record is unknown or the run failed. Relay 100 against 1000 gives (ln 100
        // / ln 1000)^2 = (2/3)^2 = 0.4444.
        float beatRate;
        // An unknown record, stored as 0, is treated differently by kind: a relay score of 5
        // raises it to 5, while a race of 9000 ms leaves it at 0.
        int worldAfterLeave;
    } cases[] = {
        {"failed race pays the score / 10 and keeps nothing", GM_JingDian, scoreResult(37, true), 20000, 3, -1, 0, 0, 20000},
        {"race of 12.3456 s counts as 12345 ms", GM_JingDian, timeResult(12.3456f), 20000, 30, 12345, 12345, 0.9999f, 12345},
        {"slow race keeps the faster best", GM_JingDian, timeResult(40.0f), 20000, 10, 40000, 12345, 0.8163f, 20000},
        {"race never replaces an unknown record", GM_JingDian, timeResult(9.0f), 0, 50, 9000, 9000, 0, 0},
        {"relay score / 10 against a higher record", GM_Relay, scoreResult(100), 1000, 10, 100, 100, 0.4444f, 1000},
        {"score above the record beats all and raises it", GM_Relay, scoreResult(1500), 1000, 150, 1500, 1500, 0.9999f, 1500},
        {"any score raises an unknown record", GM_Relay, scoreResult(5), 0, 0, 5, 1500, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChallengeModel* challenge = ChallengesManager::getInstance()->getRecord(c.kind);
        ASSERT_NE(challenge, nullptr) << "the catalogue has a challenge of kind " << c.kind;
        // Set afresh for each row, since leaving the results of an earlier row may have changed
        // the record.
        challenge->setWorldBestRecord(c.worldRecord);
        // Has to be read before the results are shown, because the gold is added at that moment.
        const int goldBefore = GameData::getInstance()->getGoldNum();
        submissions.clear();
        GameData::getInstance()->setCurrentLevelPlayedTimes(0);

        ChallengeGameOverScene* results = showArcadeResults(c.kind, c.result);
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->getGoldReward(), c.gold);
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), goldBefore + c.gold);
        EXPECT_EQ(challenge->getBestScore(), c.bestAfter);
        if (c.submitted < 0) {
            EXPECT_TRUE(submissions.empty());
        } else {
            // An assertion that ends the test, as the element read next would not exist in an
            // empty vector.
            ASSERT_EQ(submissions.size(), 1u);
            EXPECT_EQ(submissions[0].leaderboard, challenge->getLeaderboardID());
            EXPECT_EQ(submissions[0].value, c.submitted);
        }
        // The expected shares are rounded to four decimals, hence the tolerance of 1e-4.
        EXPECT_NEAR(results->getBeatRate(), c.beatRate, 1e-4);
        EXPECT_EQ(results->getIsFail(), c.result.isFail);
        EXPECT_NE(results->getPanel(), nullptr);
        if (c.result.hasTime && c.worldRecord > 0)
            harness->saveScreenshot("build/screens-challenge-results-race.png");

        // Leaving brings the home scene back for the next row, and the world record is compared
        // only after that.
        harness->pressBack();
        harness->step(3);
        ASSERT_NE(running<HomeScene>(), nullptr);
        EXPECT_EQ(challenge->getWorldBestRecord(), c.worldAfterLeave);
    }
}

// With no current challenge there is no rule to work out a reward from, so the scene comes up
// without its panel and pays nothing for the 500 points. The back key must still work, or the
// player would be stuck on it.
TEST_F(ChallengeGameOverSceneTest, WithoutACurrentChallengeNothingIsPaidButTheBackKeyLeaves)
{
    ChallengesManager::getInstance()->setCurrentChallenge(nullptr);
    const int gold = GameData::getInstance()->getGoldNum();
    Scene* results = GameResults::getInstance()->createEndlessResults(500);
    ASSERT_NE(results, nullptr);
    SceneManager::getInstance()->pushScene(results);
    harness->step(2);
    auto* scene = running<ChallengeGameOverScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getPanel(), nullptr);
    EXPECT_EQ(scene->getGoldReward(), 0);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
    harness->pressBack();
    harness->step(3);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

// These scenes are created but never pushed, so the checks cover only what the factories pass on.
// No reward is worked out here, and no current challenge is needed.
TEST_F(ChallengeGameOverSceneTest, EndlessAndTileChallengesHandTheirResultOver)
{
    auto* endless = dynamic_cast<ChallengeGameOverScene*>(GameResults::getInstance()->createEndlessResults(321));
    ASSERT_NE(endless, nullptr) << "the endless mode gets the challenge results";
    EXPECT_EQ(endless->getScore(), 321);

    auto* race = dynamic_cast<ChallengeGameOverScene*>(ArcadeResults::create(timeResult(11.5f)));
    ASSERT_NE(race, nullptr) << "the tile challenges get the challenge results";
    EXPECT_FLOAT_EQ(race->getTimeCost(), 11.5f);
    // A result with only a time leaves the score at zero, so the two kinds of result can't be
    // confused.
    EXPECT_EQ(race->getScore(), 0);
    EXPECT_FALSE(race->getIsFail());

    auto* failed = dynamic_cast<ChallengeGameOverScene*>(ArcadeResults::create(scoreResult(17, true)));
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->getIsFail());
    EXPECT_EQ(failed->getScore(), 17);
}

// A run can end below zero (a ring jump that loses more than it wins): the score strip shows the
// minus in a cell of its own, as wide as a digit, so "-5" is two cells and not "5".
TEST_F(ChallengeGameOverSceneTest, AScoreBelowZeroKeepsItsMinusInTheScoreStrip)
{
    // Covers one and several digits below zero, zero itself without a sign, and a plain positive
    // score.
    for (int score : {-5, -120, 0, 7}) {
        SCOPED_TRACE(score);
        ChallengeGameOverScene* results = showArcadeResults(GM_CircleJump, scoreResult(score));
        ASSERT_NE(results, nullptr);
        Label* label = results->getScoreLabel();
        ASSERT_NE(label, nullptr);
        const std::string digits = std::to_string(std::abs(score));
        // The expected text is built from the absolute value with the strip's own minus character
        // in front. For -120 that makes four characters, so the label must be 4 * 80 = 320 wide.
        const std::string expected = (score < 0 ? std::string(1, ChallengeGameOverScene::kScoreMinus) : "") + digits;
        EXPECT_EQ(label->getString(), expected);
        EXPECT_FLOAT_EQ(label->getContentSize().width, 80.0f * expected.size()) << "every glyph has its cell";
        // Takes the results off again so that the next score is pushed over the home scene too.
        SceneManager::getInstance()->popScene();
        harness->step(2);
    }
}

TEST_F(ChallengeGameOverSceneTest, TheSongButtonIsOfferedToTheTileKindsOnly)
{
    // Goes through each number from 0 to 30, so a kind wrongly counted as a tile kind fails just
    // as a forgotten one does.
    for (int kind = 0; kind <= 30; ++kind) {
        const bool tiles = kind <= 3 || kind == 14 || kind == 17 || kind == 18 || kind == 21 || kind == 24;
        EXPECT_EQ(isGameModeTiles(static_cast<eGameMode>(kind)), tiles) << "kind " << kind;
    }
}

// Separates the payment of a level-up from its display. Both rounds must gain the same gold,
// whether the player leaves before the dialog opens or waits for it.
TEST_F(ChallengeGameOverSceneTest, ALevelUpIsPaidAtOnceAndItsDialogOnlyShownToAPlayerWhoStays)
{
    GameData* data = GameData::getInstance();
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays ? "stays" : "leaves within half a second");
        // One play short of the next level, so the game whose results are shown completes it.
        data->setCurrentLevelPlayedTimes(data->getLevelUpNeedTimes() - 1);
        const int level = data->getLevel();
        const int gold = data->getGoldNum();
        // A relay score of 9 gives 9 / 10 = 0 gold, which leaves the level's gold as the whole
        // reward.
        ChallengeGameOverScene* results = showArcadeResults(GM_Relay, scoreResult(9));
        ASSERT_NE(results, nullptr);
        ASSERT_EQ(data->getLevel(), level + 1);
        // Read after the level has risen, and compared with what the scene paid during that same
        // rise.
        const int reward = data->getLevelUpRewardGolds();
        EXPECT_EQ(results->getGoldReward(), reward);
        EXPECT_EQ(data->getGoldNum(), gold + reward) << "paid before the dialog's delay";
        EXPECT_EQ(results->getGoldLabel()->getString(), "0") << "the label shows the level's gold with its dialog";
        if (!stays) {
            harness->pressBack();
            // Runs well beyond the half-second delay, so a dialog step still pending after the
            // scene has left would show up here as a crash or a second payment.
            harness->step(60);
            EXPECT_NE(running<HomeScene>(), nullptr);
            EXPECT_EQ(data->getGoldNum(), gold + reward);
            continue;
        }
        // Enough steps to pass the half-second delay and have the dialog added.
        harness->step(40);
        LevelUpDialog* dialog = nullptr;
        // The dialog is a direct child of the results scene and is found by its type, as no getter
        // gives it.
        for (Node* child : results->getChildren())
            if (auto* found = dynamic_cast<LevelUpDialog*>(child))
                dialog = found;
        ASSERT_NE(dialog, nullptr) << "the level-up dialog opens half a second after the results";
        EXPECT_EQ(dialog->getLocalZOrder(), ChallengeGameOverScene::kLevelUpZOrder);
        EXPECT_EQ(results->getGoldLabel()->getString(), std::to_string(reward));
        EXPECT_EQ(data->getGoldNum(), gold + reward) << "the dialog pays nothing more";
        harness->saveScreenshot("build/screens-challenge-results-levelup.png");
    }
}

// Sets a reward of 1000 by hand before the scene is shown. Showing it must replace that with 420 /
// 10 = 42, in the reward, the label and the player's gold alike.
TEST_F(ChallengeGameOverSceneTest, TheRewardIsWorkedOutWhenShownWhateverWasSetBefore)
{
    ChallengeModel* relay = ChallengesManager::getInstance()->getRecord(GM_Relay);
    ASSERT_NE(relay, nullptr);
    ChallengesManager::getInstance()->setCurrentChallenge(relay);
    auto* results = dynamic_cast<ChallengeGameOverScene*>(ArcadeResults::create(scoreResult(420)));
    ASSERT_NE(results, nullptr);
    results->setGoldReward(1000);
    // Read after creation and before the push, so the difference of 42 also shows that creating
    // the scene pays nothing.
    const int gold = GameData::getInstance()->getGoldNum();
    SceneManager::getInstance()->pushScene(results);
    harness->step(2);
    EXPECT_EQ(results->getGoldReward(), 42);
    EXPECT_EQ(results->getGoldLabel()->getString(), "42");
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold + 42);
}

// Follows a rewarded video twice: once with the results still on show, and once with the player
// already back home when it ends. The gold is paid by the viewed handler in both rounds, while the
// label and the buttons change only if the scene is there.
TEST_F(ChallengeGameOverSceneTest, AWatchedVideoPaysOnceAndNeverReachesAResultsSceneThatIsGone)
{
    // Reports an ad as loaded, which the video button depends on. The faked show call does
    // nothing, so the test decides itself when the video ends by calling onRewardedAdViewed.
    JniHelper::registerStaticMethod(CAdsDelegate::kClassName, "isRewardedAdLoaded", "()Z", [] { return true; });
    JniHelper::registerStaticMethod(CAdsDelegate::kClassName, "showReardedAd", "()V", [] {});
    CAdsDelegate::getInstance()->setJavaClassName(CAdsDelegate::kClassName);
    // The temporary stream is closed at the end of this statement, so the setting is on disk
    // before the results scene is created. It names the app that the banner advertises.
    std::ofstream(FileUtils::getInstance()->getWritablePath() + Settings::FILE_NAME)
        << SiblingBanner::kStoreIdSetting << "=org.example.sibling\n";
    GameData* data = GameData::getInstance();

    ChallengeGameOverScene* results = showArcadeResults(GM_Relay, scoreResult(420));
    ASSERT_NE(results, nullptr);
    ASSERT_NE(results->getVideoButton(), nullptr);
    EXPECT_EQ(results->getSiblingBanner(), nullptr);
    harness->saveScreenshot("build/screens-challenge-results-video.png");
    // Taken before the video, so that the later checks can tell the game's own reward from the
    // video's extra.
    const int reward = results->getGoldReward();
    int gold = data->getGoldNum();

    harness->tap(centreOf(results->getVideoButton()));
    harness->step(5);
    CAdsDelegate::getInstance()->onRewardedAdViewed();
    EXPECT_EQ(data->getGoldNum(), gold + ChallengeGameOverScene::kVideoReward) << "paid as the video ends";
    // Lets the animation that follows the payment finish, after which the button has been replaced
    // and the label has reached its final sum.
    harness->step(70);
    EXPECT_EQ(results->getVideoButton(), nullptr);
    EXPECT_NE(results->getSiblingBanner(), nullptr) << "the banner takes the video button's place";
    EXPECT_EQ(results->getGoldReward(), reward + ChallengeGameOverScene::kVideoReward);
    EXPECT_EQ(results->getGoldLabel()->getString(), std::to_string(reward + ChallengeGameOverScene::kVideoReward));
    EXPECT_EQ(data->getGoldNum(), gold + ChallengeGameOverScene::kVideoReward) << "the animation pays nothing more";
    harness->pressBack();
    harness->step(3);

    // The video ends after the player has left: the gold is still paid, with no scene to touch.
    results = showArcadeResults(GM_Relay, scoreResult(0));
    ASSERT_NE(results, nullptr);
    harness->tap(centreOf(results->getVideoButton()));
    harness->step(5);
    // Leaves between the tap and the end of the video. From here on `results` must not be used,
    // because its scene has gone.
    harness->pressBack();
    harness->step(3);
    ASSERT_NE(running<HomeScene>(), nullptr);
    // Read again after the relay score of 0 has been shown, so the last difference holds the
    // video's gold alone.
    gold = data->getGoldNum();
    CAdsDelegate::getInstance()->onRewardedAdViewed();
    harness->step(70);
    EXPECT_EQ(data->getGoldNum(), gold + ChallengeGameOverScene::kVideoReward);
    EXPECT_FALSE(CAdsDelegate::getInstance()->m_viewedCallback) << "the handler clears itself";
}

// Checks that scores of zero or less earn no gold and reach neither the leaderboard nor the
// world-record service, with a positive score as the counterexample. The service is a local HTTPS
// server whose received requests are counted.
TEST_F(ChallengeGameOverSceneTest, AScoreOfZeroOrLessPaysNothingAndGoesToNoBoard)
{
    // The record service of the deployment, here on this machine.
    platformtest::TestCertificates certs;
    ASSERT_TRUE(certs.made) << "the openssl command could not make the test certificates";
    platformtest::HttpsTestServer server(certs);
    server.answer("/api/WorldBestRecord/Set", 200, R"({"Code":200,"Message":"","Data":null})");
    // Written before the first results are shown, so that the record requests go to the local
    // server's address.
    std::ofstream(FileUtils::getInstance()->getWritablePath() + "settings.conf")
        << "LUMBRASTEL_RECORD_HOST=" << server.base() << "\nLUMBRASTEL_SIGNING_KEY=k3y\n";
    // Makes the client accept the certificate that the test's own authority issued; without it the
    // TLS handshake would fail and no request would be counted.
    HttpClient::getInstance()->setCaBundle(certs.path("ca.pem"));
    // The client outlives the test: the next one gets a fresh one, with the usual roots.
    struct FreshClientAfter {
        // Runs on an early return from a failed assertion too. Being declared after the server and
        // the certificates, it is destroyed before them, so the client goes first.
        ~FreshClientAfter() { HttpClient::destroyInstance(); }
    } freshClientAfter;
    // Steps the application until no request is pending, then counts the record posts received.
    // The limit of 2000 rounds with 2 ms of sleep each, about four seconds or more, keeps a stuck
    // request from hanging the test.
    auto recordsSent = [this, &server] {
        for (int i = 0; i < 2000 && HttpClient::getInstance()->getPendingCount() > 0; ++i) {
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        int sent = 0;
        // Counts over the server's whole request list, so the result is a running total. `rfind`
        // with position 0 matches only at the start of a request.
        for (const std::string& request : server.requests())
            sent += request.rfind("POST /api/WorldBestRecord/Set?", 0) == 0 ? 1 : 0;
        return sent;
    };

    // The relay row covers the integer division: -15 / 10 is -1, which must pay 0 and not take a
    // coin away. The ring kind pays its score undivided, so 7 gives 7.
    const struct {
        const char* what;
        eGameMode kind;
        int score;
        int gold;
        bool sent;
    } cases[] = {
        {"a ring run that ends below zero", GM_Orbits, -12, 0, false},
        {"a ring run of nothing", GM_Orbits, 0, 0, false},
        {"a relay whose tenth is below zero", GM_Relay, -15, 0, false},
        {"a ring run that scores", GM_Orbits, 7, 7, true},
    };
    // The total after the previous row; subtracting it leaves the posts made by the current row.
    int sentBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int goldBefore = GameData::getInstance()->getGoldNum();
        submissions.clear();
        GameData::getInstance()->setCurrentLevelPlayedTimes(0);
        ChallengeGameOverScene* results = showArcadeResults(c.kind, scoreResult(c.score));
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->getScore(), c.score) << "the score itself is still shown";
        EXPECT_EQ(results->getGoldReward(), c.gold);
        EXPECT_EQ(results->getGoldLabel()->getString(), std::to_string(c.gold));
        EXPECT_EQ(GameData::getInstance()->getGoldNum(), goldBefore + c.gold);
        EXPECT_EQ(submissions.size(), c.sent ? 1u : 0u) << "the leaderboard";
        // Waits for the network before counting. Read too early, a late request would be missed
        // here and charged to the next row.
        const int sent = recordsSent();
        EXPECT_EQ(sent - sentBefore, c.sent ? 1 : 0) << "the world-record service";
        sentBefore = sent;
        harness->pressBack();
        harness->step(3);
    }
}

}  // namespace
