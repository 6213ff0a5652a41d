/*
 * Takes a song-mode run from the home screen to its results and back, and checks the gold, level,
 * play count and records it leaves behind. No tiles are played: finishRun() makes the results
 * scene itself with a chosen score and crowns, and puts it where the game scene stood. Gold and
 * level are read before a run ends and compared afterwards, because the app's shared GameData
 * holds them across scenes. The first test then boots again to see that the saved values return;
 * the second leaves the results early, with a rewarded video still to be paid.
 */
#include <gtest/gtest.h>

#include "common/MySprite.h"
#include "data/SongRecordModel.h"
#include "myad/CAdsDelegate.h"
#include "engine/scene/SceneManager.h"
#include "game/GameResults.h"
#include "game/GameScene.h"
#include "screens/home/HomeChallengeItem.h"
#include "screens/home/HomePageLayer.h"
#include "screens/over/GameOverScene.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// The whole application, headless on the shipped resources, on one writable folder that
// outlives a restart.
class SongFlowTest : public enginetest::AppTest {
protected:
    // What the song-mode scene does at the end of a run: the results through the factory,
    // then pop the game and push the results.
    void finishRun(int crowns, int score, SongRecordModel* record)
    {
        // The results are made while the game is still the running scene. A failed ASSERT here
        // returns from this helper and not from the test, so the tests look up GameOverScene again
        // and check it themselves.
        Scene* results = GameResults::getInstance()->createSongResults(crowns, score, record);
        ASSERT_NE(results, nullptr);
        // The pop must come before the push: the results then lie over home, not over the finished
        // game, and leaving them shows home.
        SceneManager::getInstance()->popScene();
        SceneManager::getInstance()->pushScene(results);
        harness->step(2);
    }
};

TEST_F(SongFlowTest, ASongModeRunPaysGoldKeepsItsRecordsAndSurvivesARestart)
{
    HomePageLayer* page = running<HomeScene>()->getHomePageLayer();
    HomeChallengeItem* songMode = nullptr;
    // Stops at the first tile whose challenge has mode 0. Slots without a tile or without a
    // challenge are passed over.
    for (int i = 0; i < HomePageLayer::kMaxListed && songMode == nullptr; ++i)
        if (HomeChallengeItem* tile = page->getHotTile(i))
            if (tile->getChallenge() != nullptr && tile->getChallenge()->getChallengeMode() == 0)
                songMode = tile;
    ASSERT_NE(songMode, nullptr) << "the catalogue lists the song mode among the hot challenges";
    const int challengeId = songMode->getChallenge()->getID();
    const int goldBefore = GameData::getInstance()->getGoldNum();

    harness->tap(centreOf(songMode->getPlayButton()));
    harness->step(5);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr) << "the play button of the song-mode tile starts a song run";
    // Read once the run has started. The ID, unlike the record pointer, is still good after the
    // restart, where it finds the record again.
    const int songId = SongManager::getInstance()->getChallengeSongID();

    SongRecordModel* played = SongRecordManager::getInstance()->getRecord(songId);
    ASSERT_NE(played, nullptr);
    // More crowns than a run can earn are kept as three.
    finishRun(5, 1234, played);
    GameOverScene* results = running<GameOverScene>();
    ASSERT_NE(results, nullptr);
    harness->step(40);
    const int score = results->getScore();
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(results->getCrownNum(), GameOverScene::kMaxCrowns);
    // 123 is the whole part of 1234 / 10. It is a lower bound because the reward shown can also
    // hold a level-up reward, as the next test demands.
    EXPECT_GE(results->getRewardGold(), 123);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), goldBefore + results->getRewardGold());
    SongRecordModel* record = SongRecordManager::getInstance()->getRecord(songId);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getBestScore(), score);
    EXPECT_GE(results->getCrownNum(), 0);
    EXPECT_LE(results->getCrownNum(), GameOverScene::kMaxCrowns);
    // Crowns and gold are copied out as plain numbers, so the checks after boot() do not go
    // through a record from before it.
    const int crowns = record->getCrownsCount();
    const int gold = GameData::getInstance()->getGoldNum();
    EXPECT_EQ(GameData::getInstance()->getPlayCount(challengeId), 1);
    harness->saveScreenshot("build/screens-song-results-en.png");

    const Size win = SceneManager::getInstance()->getVisibleSize();
    // The point is given as fractions of the visible size, so it follows the layout: on a view 720
    // wide, x is 158.4. The tap has to lead home, as the check below demands.
    harness->tap(Vec2(0.22f * win.width, 0.186f * win.height));
    harness->step(10);
    ASSERT_NE(running<HomeScene>(), nullptr);

    boot();
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
    SongRecordModel* kept = SongRecordManager::getInstance()->getRecord(songId);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getBestScore(), score);
    EXPECT_EQ(kept->getCrownsCount(), crowns);
    EXPECT_EQ(GameData::getInstance()->getPlayCount(challengeId), 1);
}

// Starts the song mode from its home tile's challenge and returns its song's record.
SongRecordModel* startSongMode(Harness& harness)
{
    // Null when there is no challenge of mode 0, which the caller has to check before it uses the
    // record.
    ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(static_cast<eGameMode>(0));
    if (songMode == nullptr)
        return nullptr;
    ChallengesManager::getInstance()->startChallengeGame(songMode->getID());
    harness.step(3);
    return SongRecordManager::getInstance()->getRecord(SongManager::getInstance()->getChallengeSongID());
}

TEST_F(SongFlowTest, RewardsOwedAreKeptWhenThePlayerLeavesEarly)
{
    SongRecordModel* record = startSongMode(*harness);
    ASSERT_NE(record, nullptr);
    GameData* data = GameData::getInstance();
    // This play completes the level.
    data->setCurrentLevelPlayedTimes(data->getLevelUpNeedTimes() - 1);
    // Level and gold are read after the play counter is set one short and before the run ends. If
    // a level needed 5 plays, the counter would stand at 4 and this run would be the fifth.
    const int level = data->getLevel();
    const int gold = data->getGoldNum();

    bool videoLoaded = true;
    JniHelper::registerStaticMethod(CAdsDelegate::kClassName, "isRewardedAdLoaded", "()Z", [&videoLoaded] { return videoLoaded; });
    JniHelper::registerStaticMethod(CAdsDelegate::kClassName, "showReardedAd", "()V", [] {});
    CAdsDelegate::getInstance()->setJavaClassName(CAdsDelegate::kClassName);

    finishRun(1, 9, record);  // too small a score for gold
    auto* results = running<GameOverScene>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(data->getLevel(), level + 1);
    const int levelUpReward = data->getLevelUpRewardGolds();  // the reward of the level reached
    EXPECT_EQ(results->getRewardGold(), levelUpReward);
    EXPECT_EQ(data->getGoldNum(), gold + levelUpReward) << "the level-up reward is paid before the dialog's delay";
    ASSERT_NE(results->getVideoButton(), nullptr);
    harness->saveScreenshot("build/screens-song-results-video.png");

    // The video ends while the results are still up, and the player leaves within the second.
    harness->tap(centreOf(results->getVideoButton()));
    harness->step(5);
    CAdsDelegate::getInstance()->setIsCurrentSceneActive(true);
    CAdsDelegate::getInstance()->onRewardedAdViewed();
    harness->pressBack();
    harness->step(3);
    ASSERT_NE(running<HomeScene>(), nullptr);
    // Both rewards are counted exactly once. A video reward lost by leaving early, or paid again
    // on the way out, would change this sum.
    EXPECT_EQ(data->getGoldNum(), gold + levelUpReward + GameOverScene::kVideoReward);

    // A video that ends after the results have gone reaches no scene, and still pays.
    SongRecordModel* again = startSongMode(*harness);
    finishRun(0, 0, again);
    results = running<GameOverScene>();
    ASSERT_NE(results, nullptr);
    harness->tap(centreOf(results->getVideoButton()));
    harness->step(5);
    harness->pressBack();
    harness->step(3);
    const int before = data->getGoldNum();
    CAdsDelegate::getInstance()->onRewardedAdViewed();
    // Seventy frames pass before the gold is compared, so a reward paid with a delay is counted
    // too.
    harness->step(70);
    EXPECT_EQ(data->getGoldNum(), before + GameOverScene::kVideoReward);
    EXPECT_EQ(record->getBestScore(), 9) << "a lower score leaves the best";
    // The delegate is shared, so it must not keep a callback from this test.
    CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
}

} // namespace
