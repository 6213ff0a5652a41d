#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>

#include "desktop/toolkit/AnalyticsLog.h"
#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/toolkit/GameServiceLibrary.h"
#include "desktop/toolkit/MyAppLibrary.h"
#include "desktop/toolkit/RewardedAdsLibrary.h"
#include "desktop/toolkit/ToolkitOverlay.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "myad/CAdsDelegate.h"
#include "myad/CPlatformDelegate.h"
#include "myad/GameCenterPlatform.h"
#include "myad/MyAppDelegate.h"
#include "tests/ad/myad/PlatformFixture.h"

namespace {

// The real stand-ins behind the real facade, on a running scene.
class ToolkitStandInsTest : public platformtest::PlatformFixture {
protected:
    void SetUp() override
    {
        PlatformFixture::SetUp();
        runScene();
        FunctionLibrary::reset();
        GameServiceLibrary::setConnected(false);
        ToolkitStandIns::registerAll();
    }
    void TearDown() override
    {
        // These callbacks sit in objects that outlive the test but refer to its local variables,
        // so a late report must find them gone.
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        CAdsDelegate::getInstance()->m_canceledCallback = nullptr;
        GameCenterPlatform::getInstance()->m_connectedCallback = nullptr;
        CPlatformDelegate::getInstance()->setFullAdClosedCallback(nullptr);
        MyAppDelegate::getInstance()->m_exitCompletedCallback = nullptr;
        MyAppLibrary::setAsker(nullptr);
        PlatformFixture::TearDown();
    }
    // Frames with the Java side's thread caught up after each, as on a phone that answers fast.
    void settle(float seconds)
    {
        // Sixty frames count as a second. Adding a half rounds to the nearest frame, so a product
        // that falls just short of a whole number does not lose one: 0.2 gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            engine::JniHelper::waitForJavaThread();
            step();
        }
        // One more round handles what the last frame set off. settle(0.2f) therefore steps 13
        // frames, and settle(0.0f) still steps one.
        engine::JniHelper::waitForJavaThread();
        step();
    }
};

TEST_F(ToolkitStandInsTest, AnalyticsEventsAreAppendedAsJsonLines)
{
    CPlatformDelegate::getInstance()->doEventByName("daily_gift \"quoted\"");
    CPlatformDelegate::getInstance()->doEventVaule("challenge_03_time", 41);
    // No frame runs between the calls and this read, so the events have to be in the file when the
    // calls return.
    std::ifstream file(AnalyticsLog::getPath());
    std::string line;
    std::vector<rapidjson::Document> events;
    while (std::getline(file, line)) {
        events.emplace_back();
        // Parsing each line by itself proves that an event takes exactly one line and that the
        // quotes in the first name were escaped.
        ASSERT_FALSE(events.back().Parse(line.c_str()).HasParseError()) << line;
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_STREQ(events[0]["name"].GetString(), "daily_gift \"quoted\"");
    // An event without a value still has the key, set to null.
    EXPECT_TRUE(events[0]["value"].IsNull());
    EXPECT_STREQ(events[1]["name"].GetString(), "challenge_03_time");
    EXPECT_EQ(events[1]["value"].GetInt(), 41);
    EXPECT_GT(events[1]["time"].GetInt64(), 0);
}

TEST_F(ToolkitStandInsTest, ARewardedVideoShowsForASecondThenRewards)
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    EXPECT_FALSE(ads->isRewardedAdLoaded());
    settle(RewardedAdsLibrary::kLoadSeconds);
    ASSERT_TRUE(ads->isRewardedAdLoaded());

    int rewards = 0;
    ads->m_viewedCallback = [&] {
        ads->m_viewedCallback = nullptr;
        ++rewards;
    };
    ads->showReardedAd();
    // The panel is there as soon as the call returns, before any frame has run.
    EXPECT_NE(ToolkitOverlay::find(RewardedAdsLibrary::PANEL_NAME), nullptr);
    settle(0.5f);
    EXPECT_EQ(rewards, 0);
    // 31 frames have passed and 37 more follow, 68 in all, which is just over the second the video
    // lasts. The reward comes at its end and takes the panel away.
    settle(0.6f);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ToolkitOverlay::find(RewardedAdsLibrary::PANEL_NAME), nullptr);
}

TEST_F(ToolkitStandInsTest, ADismissedRewardedVideoReportsCancelledAndNoReward)
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    settle(RewardedAdsLibrary::kLoadSeconds);
    int rewards = 0, cancels = 0;
    ads->m_viewedCallback = [&] { ++rewards; };
    ads->m_canceledCallback = [&] { ++cancels; };
    ads->showReardedAd();
    settle(0.2f);
    RewardedAdsLibrary::dismiss();
    // Goes well past the moment the reward would have been due, so a timer that survived the
    // dismissal would show up in the counts.
    settle(1.5f);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(RewardedAdsLibrary::isShowing());
}

TEST_F(ToolkitStandInsTest, AnInterstitialClosesAfterItsSecondAndTheFacadeHearsIt)
{
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    EXPECT_FALSE(platform->isFullAdFinished());
    settle(FunctionLibrary::kAdLoadSeconds);
    ASSERT_TRUE(platform->isFullAdFinished());
    int closed = 0;
    platform->setFullAdClosedCallback([&] { ++closed; });
    platform->doShowInterstitialAd();
    EXPECT_FALSE(platform->isFullAdFinished());  // used up until the next request
    // 67 frames are past the ad's second but short of the 75 that the second and the quarter make
    // together. The next 19 bring the total to 86.
    settle(1.1f);
    EXPECT_EQ(closed, 0);  // the facade waits its quarter second
    settle(0.3f);
    EXPECT_EQ(closed, 1);
}

// A game ends in one callback: it pops itself, pushes its results and shows the interstitial.
TEST_F(ToolkitStandInsTest, AnInterstitialShownAsTheGameGivesWayToItsResultsShowsOnTheResults)
{
    engine::SceneManager* scenes = engine::SceneManager::getInstance();
    engine::Scene* game = engine::Scene::create();
    scenes->pushScene(game);
    settle(FunctionLibrary::kAdLoadSeconds);
    CPlatformDelegate* platform = CPlatformDelegate::getInstance();
    ASSERT_TRUE(platform->isFullAdFinished());
    int closed = 0;
    platform->setFullAdClosedCallback([&] { ++closed; });

    engine::Scene* results = engine::Scene::create();
    // The change of scene takes effect with the next frame, so the ad is asked for while the old
    // scene is still the running one. Its panel has to end up on the results, or it would vanish
    // together with the game.
    scenes->popScene();
    scenes->pushScene(results);
    platform->doShowInterstitialAd();
    step();
    ASSERT_EQ(scenes->getRunningScene(), results);
    EXPECT_NE(results->getChildByName(FunctionLibrary::INTERSTITIAL_PANEL), nullptr);
    // With the step above this makes 56 frames, still inside the ad's second. The 37 that follow
    // reach 93, past both the closing and the facade's wait.
    settle(0.9f);
    EXPECT_NE(results->getChildByName(FunctionLibrary::INTERSTITIAL_PANEL), nullptr) << "shown for its second";
    settle(0.6f);
    EXPECT_EQ(results->getChildByName(FunctionLibrary::INTERSTITIAL_PANEL), nullptr);
    EXPECT_EQ(closed, 1);
}

TEST_F(ToolkitStandInsTest, AShownBannerReportsItselfAndFollowsThePosition)
{
    int shown = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](engine::Ref*) { ++shown; }, "BannerShow");
    CPlatformDelegate::getInstance()->setBannerIsAtTop(true);
    CPlatformDelegate::getInstance()->setBannerVisible(true);
    EXPECT_TRUE(FunctionLibrary::isBannerVisible());
    EXPECT_TRUE(FunctionLibrary::isBannerAtTop());
    settle(0.2f);
    // Setting the position and then showing the banner is reported once, not twice.
    EXPECT_EQ(shown, 1);
    EXPECT_GT(CPlatformDelegate::getInstance()->getBannerHeight(), 0.0f);
    CPlatformDelegate::getInstance()->setBannerVisible(false);
    EXPECT_FALSE(FunctionLibrary::isBannerVisible());
    // The observer counts into a local variable, so it is removed before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(ToolkitStandInsTest, LeaderboardsAreKeptLocallyAndShowingOneConnects)
{
    GameCenterPlatform* games = GameCenterPlatform::getInstance();
    games->submitScore("board_7", 30);
    games->submitScore("board_7", 120);
    games->submitScore("board_7", 75);
    games->submitScore("board_8", 1);
    // The scores went in as 30, 120, 75 and come back highest first. The score of board_8 stays
    // out of this list.
    EXPECT_EQ(GameServiceLibrary::getScores("board_7"), (std::vector<int>{120, 75, 30}));
    EXPECT_EQ(games->getTopScore("board_7"), "120");
    // A board without scores gives an empty text rather than "0".
    EXPECT_EQ(games->getTopScore("board_none"), "");

    EXPECT_FALSE(games->isConnected());
    int connected = 0;
    games->m_connectedCallback = [&] {
        games->m_connectedCallback = nullptr;
        ++connected;
    };
    // Nothing has connected so far: showing a board does it, reports it once and then opens the
    // panel.
    games->showLeaderboard("board_7");
    settle(0.1f);
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(games->isConnected());
    EXPECT_NE(ToolkitOverlay::find(GameServiceLibrary::PANEL_NAME), nullptr);
}

TEST_F(ToolkitStandInsTest, TheExitDialogEndsTheGameOnlyWhenThePlayerLeaves)
{
    int completed = 0;
    MyAppDelegate::getInstance()->m_exitCompletedCallback = [&] { ++completed; };
    // The asker supplies the player's answer, so no real dialog opens. False means that the player
    // stays.
    MyAppLibrary::setAsker([] { return false; });
    MyAppDelegate::getInstance()->showExitDialog();
    settle(0.0f);
    EXPECT_FALSE(engine::SceneManager::getInstance()->isEnded());
    MyAppLibrary::setAsker([] { return true; });
    MyAppDelegate::getInstance()->showExitDialog();
    settle(0.0f);
    EXPECT_TRUE(engine::SceneManager::getInstance()->isEnded());
    // The callback runs when the dialog is over, whatever the answer was, so both rounds count
    // although just the second ended the game.
    EXPECT_EQ(completed, 2);
}

} // namespace
