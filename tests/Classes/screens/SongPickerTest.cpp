/*
 * Drives the song picker in the booted application, from the home list's songs entry to the song
 * mode it starts. The fixture opens the picker after boot; the tests then tap real rows or call
 * the scene's callbacks directly, and step the harness so that scene changes, dialogs and the
 * video can advance. Results are read back from the shared singletons for gold, songs, challenges
 * and ads, so a test first sets the gold, level or choice it depends on. The last test needs no
 * application and checks the placeholder filling alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "challenge/ChallengeModel.h"
#include "challenge/ChallengesManager.h"
#include "common/CStrinCfg.h"
#include "common/MySprite.h"
#include "data/GameData.h"
#include "data/SongManager.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "desktop/toolkit/FunctionLibrary.h"
#include "desktop/stand-ins/SongStandIns.h"
#include "desktop/toolkit/RewardedAdsLibrary.h"
#include "desktop/toolkit/ToolkitStandIns.h"
#include "engine/app/Harness.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "gui/zemUITableView.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "myad/CAdsDelegate.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/HomeScene.h"
#include "screens/over/GameOverScene.h"
#include "screens/picker/LevelUnlockText.h"
#include "screens/picker/SongSelectItem.h"
#include "screens/picker/SongSelectScene.h"
#include "screens/picker/UnlockSongDialog.h"
#include "screens/picker/VideoRewardDialog.h"
#include "signin/SignInManager.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

// The real application on the shipped resources, with a fresh writable folder, and the picker
// opened from the home list's songs entry.
class SongPickerTest : public enginetest::AppTest {
protected:
    SongPickerTest() : AppTest(enginetest::AppOptions().withDesktopStandIns()) {}
    void afterBoot() override
    {
        // Called directly instead of tapped, so no sender exists. The new scene is looked for only
        // after two frames have run.
        home()->getHomePageLayer()->onSongsCallback(nullptr);
        harness->step(2);
        ASSERT_NE(picker(), nullptr) << "the songs entry did not open the picker";
    }
    // Asked afresh on each call: the cast gives null as soon as another scene runs, so the tests
    // use this both to reach the picker and to prove that it has gone.
    SongSelectScene* picker() const { return dynamic_cast<SongSelectScene*>(harness->getRunningScene()); }
    // Takes the first match in record order, whether or not that song is already unlocked. Null
    // means the catalogue has no song of this type, which callers check before going on.
    static SongRecordModel* firstSong(SONG_UNLOCK_TYPE type)
    {
        SongRecordManager* records = SongRecordManager::getInstance();
        for (int i = 0; i < records->getRecordCount(); ++i)
            if (records->getRecords()[i]->getUnlockType() == type)
                return records->getRecords()[i];
        return nullptr;
    }
    // Looks at the picker's direct children only, not deeper. The picker must be the running
    // scene, since its pointer is used unchecked; a null result is also how the tests show that no
    // such dialog is open.
    template <class T>
    T* dialog() const
    {
        for (Node* child : picker()->getChildren())
            if (auto* found = dynamic_cast<T*>(child))
                return found;
        return nullptr;
    }
    // Depth-first search that tries the node itself before its children. A null song is a valid
    // key: it finds the random row, which holds no song. Null comes back when the tree holds no
    // row for the song at the moment.
    static SongSelectItem* rowOf(Node* node, const SongRecordModel* song)
    {
        if (auto* row = dynamic_cast<SongSelectItem*>(node))
            if (row->getSong() == song)
                return row;
        for (Node* child : node->getChildren())
            if (SongSelectItem* row = rowOf(child, song))
                return row;
        return nullptr;
    }
    // A gold song picked with no gold and a video ready: the offer, its video started.
    VideoRewardDialog* startVideoOffer()
    {
        SongRecordModel* song = firstSong(SONG_UNLOCK_GOLD);
        if (song == nullptr)
            return nullptr;
        // Waits out the video's load time at 60 frames a second, with ten frames to spare for the
        // truncation to int.
        harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 10);
        // With no gold the song can't be bought, so the pick leads to the offer. Starting from
        // zero also makes a later payment show as the whole balance.
        GameData::getInstance()->setGoldNum(0);
        picker()->onSongSelectCallabck(nullptr, song);
        harness->step();
        VideoRewardDialog* offer = dialog<VideoRewardDialog>();
        if (offer != nullptr)
            offer->onVideoBtnClicked(nullptr);
        return offer;
    }
    // Shared ending of the tests that start a song: checks that the picker was replaced and that
    // the managers hold the chosen song. A fatal assertion in here leaves only this helper, not
    // the calling test.
    void expectSongModeStartedWith(int songId)
    {
        harness->step(2);
        EXPECT_EQ(picker(), nullptr) << "the picker should have left the stack";
        ChallengeModel* current = ChallengesManager::getInstance()->getCurrentChallenge();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getChallengeMode(), GM_Vellico);
        // A leftover random choice would make the song ID below meaningless, so the flag has to be
        // off as well.
        EXPECT_FALSE(SongManager::getInstance()->getIsRandomChallengeSong());
        EXPECT_EQ(SongManager::getInstance()->getChallengeSongID(), songId);
        EXPECT_EQ(SceneManager::getInstance()->getSceneCount(), 2u) << "home below the song, no picker between";
    }

};

TEST_F(SongPickerTest, TableHoldsTheRandomRowEverySongAndASpacer)
{
    const int N = SongRecordManager::getInstance()->getRecordCount();
    ASSERT_GT(N, 0);
    // One cell per song plus the random row and the spacer: 10 songs would give 12 cells.
    EXPECT_EQ(picker()->getTable()->getNumberOfCells(), unsigned(N + 2));
    SongSelectItem* random = rowOf(picker(), nullptr);
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->getTitleLabel()->getString(), getLocalString("song_random"));
    EXPECT_FALSE(random->getIndexLabel()->isVisible());
    harness->saveScreenshot("build/screens-picker.png");
}

TEST_F(SongPickerTest, TappingAFreeSongChoosesItAndItsPlayButtonStartsTheSongMode)
{
    // The rest relies on the first record being playable without payment, so a locked one stops
    // the test here.
    SongRecordModel* song = SongRecordManager::getInstance()->getRecords()[0];
    ASSERT_TRUE(song->checkIsUnlocked());
    SongSelectItem* row = rowOf(picker(), song);
    ASSERT_NE(row, nullptr);
    // Choosing random first guarantees that the row starts unchosen. Without it the song might
    // already be the chosen one and the tap would prove nothing. The row has to be updated by hand
    // to show the change.
    SongManager::getInstance()->setIsRandomChallengeSong(true);
    row->updateView(song);
    EXPECT_FALSE(row->getPlayButton()->isVisible());

    // A real touch, 150 points left of the row's centre, so the row's own touch handling is
    // covered too; later tests call the picker's callback instead.
    harness->tap(centreOf(row->getBackground()) + Vec2(-150, 0));
    harness->step(2);
    EXPECT_EQ(SongManager::getInstance()->getChallengeSongID(), song->getID());
    EXPECT_TRUE(row->getPlayButton()->isVisible()) << "the chosen row shows its play button";
    EXPECT_FALSE(rowOf(picker(), nullptr)->getPlayButton()->isVisible()) << "the random row lost its play button";

    harness->tap(centreOf(row->getPlayButton()));
    harness->step(10);
    expectSongModeStartedWith(song->getID());
}

TEST_F(SongPickerTest, GoldSongIsBoughtWithExactlyItsPrice)
{
    SongRecordModel* song = firstSong(SONG_UNLOCK_GOLD);
    ASSERT_NE(song, nullptr);
    const int price = song->getUnlockVal();
    // The boundary case: gold equal to the price must count as enough, and the purchase must then
    // leave exactly zero.
    GameData::getInstance()->setGoldNum(price);
    picker()->onSongSelectCallabck(nullptr, song);
    harness->step(30);
    auto* unlock = dialog<UnlockSongDialog>();
    ASSERT_NE(unlock, nullptr) << "enough gold opens the unlock dialog";
    EXPECT_EQ(unlock->getRecord(), song);
    harness->saveScreenshot("build/screens-picker-unlock-gold.png");

    // Gold and the unlocked flag are checked before another frame runs, so the purchase must be
    // complete when the click handler returns. Only the scene change may take the frames stepped
    // in the helper.
    unlock->onConfirmClick(unlock->getConfirmBtn());
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 0);
    EXPECT_TRUE(song->getIsUnlcoked());
    expectSongModeStartedWith(song->getID());
}

TEST_F(SongPickerTest, GoldSongOneShortOffersAVideoOrAlertsWithoutOne)
{
    SongRecordModel* song = firstSong(SONG_UNLOCK_GOLD);
    ASSERT_NE(song, nullptr);
    // One below the price is the highest balance that must still be refused.
    GameData::getInstance()->setGoldNum(song->getUnlockVal() - 1);

    // Only a few frames have run since boot, so no video has loaded yet. If one had, the pick
    // would take the offer's path and the alert would go untested.
    ASSERT_FALSE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
    picker()->onSongSelectCallabck(nullptr, song);
    harness->step();
    EXPECT_EQ(dialog<UnlockSongDialog>(), nullptr);
    EXPECT_EQ(dialog<VideoRewardDialog>(), nullptr);
    EXPECT_EQ(FunctionLibrary::getLastAlert(), getLocalString("no_enough_gold"));

    // Same song and same gold as before; the loaded video is the only difference, and it turns the
    // alert into an offer.
    harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 10);
    ASSERT_TRUE(CAdsDelegate::getInstance()->isRewardedAdLoaded());
    picker()->onSongSelectCallabck(nullptr, song);
    harness->step(30);
    auto* offer = dialog<VideoRewardDialog>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(dialog<UnlockSongDialog>(), nullptr);
    harness->saveScreenshot("build/screens-picker-gold-offer.png");
    // The offer alone must neither unlock the song nor leave the picker.
    EXPECT_FALSE(song->getIsUnlcoked());
    EXPECT_NE(picker(), nullptr);
}

TEST_F(SongPickerTest, WatchedVideoPaysOnceButNeverReachesAClosedOffer)
{
    SongRecordModel* song = firstSong(SONG_UNLOCK_GOLD);
    ASSERT_NE(song, nullptr);
    // A video has to be loaded before the pick, or an alert would appear instead of the offer.
    harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 10);
    GameData::getInstance()->setGoldNum(0);

    picker()->onSongSelectCallabck(nullptr, song);
    harness->step();
    VideoRewardDialog* offer = dialog<VideoRewardDialog>();
    ASSERT_NE(offer, nullptr);
    offer->onVideoBtnClicked(nullptr);
    // Closed while the video still runs: its end must pay nothing and touch nothing.
    offer->onCloseCallback(nullptr);
    // Five seconds at 60 frames a second, enough for the video to end after its offer has closed.
    harness->step(300);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 0);
    EXPECT_EQ(dialog<VideoRewardDialog>(), nullptr);

    // The first video is used up, so the full load time passes again before a second offer can
    // appear.
    harness->step(int(RewardedAdsLibrary::kLoadSeconds * 60) + 10);
    picker()->onSongSelectCallabck(nullptr, song);
    harness->step();
    // Looked up again because the old pointer belongs to the closed offer.
    offer = dialog<VideoRewardDialog>();
    ASSERT_NE(offer, nullptr);
    offer->onVideoBtnClicked(nullptr);
    harness->step(300);
    // The balance was still zero after the first round, so equality shows one single payment: a
    // late one from the closed offer or a double one would give more.
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), VideoRewardDialog::kRewardGold);
    EXPECT_EQ(dialog<VideoRewardDialog>(), nullptr) << "a completed video closes the offer";
}

TEST_F(SongPickerTest, AVideoThatEndsAfterThePickerLeftReachesNothingOfIt)
{
    ASSERT_NE(startVideoOffer(), nullptr);
    EXPECT_TRUE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
    // Back to the home screen while the video still runs: the picker goes.
    harness->pressBack();
    // Lets the scene change take effect while the video is still running; its end comes in the 300
    // frames further down.
    harness->step(2);
    ASSERT_NE(home(), nullptr);
    EXPECT_FALSE(CAdsDelegate::getInstance()->getIsCurrentSceneActive());
    harness->step(300);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 0) << "the gone picker's payment ran";
}

TEST_F(SongPickerTest, LevelSongShowsItsLevelAndItsGreyedButtonOnlyCloses)
{
    SongRecordModel* song = firstSong(SONG_UNLOCK_LEVEL);
    ASSERT_NE(song, nullptr);
    // One level short of the requirement, with far more gold than needed, so that only the level
    // can be the reason for the refusal.
    GameData::getInstance()->setLevel(song->getUnlockVal() - 1);
    GameData::getInstance()->setGoldNum(100000);
    SongSelectItem* row = rowOf(picker(), song);
    // The tree may hold no row for this song, so the row's checks are skipped then and the
    // dialog's checks still run.
    if (row != nullptr) {
        // The level was changed after the row had been filled, so it must be refreshed before its
        // labels are read.
        row->updateView(song);
        EXPECT_TRUE(row->getLevelLabel()->isVisible());
        EXPECT_FALSE(row->getLockButton()->isVisible());
        EXPECT_EQ(row->getLevelLabel()->getString(), LevelUnlockText::format(song->getUnlockVal()));
    }
    EXPECT_NE(LevelUnlockText::format(song->getUnlockVal()).find(std::to_string(song->getUnlockVal())),
              std::string::npos);

    picker()->onSongSelectCallabck(nullptr, song);
    harness->step(30);
    auto* unlock = dialog<UnlockSongDialog>();
    ASSERT_NE(unlock, nullptr);
    harness->saveScreenshot("build/screens-picker-unlock-level.png");
    unlock->onConfirmClick(unlock->getConfirmBtn());
    harness->step(2);
    EXPECT_EQ(dialog<UnlockSongDialog>(), nullptr);
    EXPECT_FALSE(song->getIsUnlcoked());
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), 100000);
    EXPECT_NE(picker(), nullptr) << "nothing was bought, nothing starts";
}

TEST_F(SongPickerTest, SongResultsOpenThePickerInTheirPlaceToReplayTheCurrentChallenge)
{
    EXPECT_TRUE(picker()->getIsOpenFromHome());
    // The fixture has already opened the picker from home; going back first leaves home alone
    // below the results.
    picker()->onBackCallback(nullptr);
    harness->step(2);
    ASSERT_NE(home(), nullptr);

    GameOverScene* results = GameOverScene::create();
    results->setRecord(SongRecordManager::getInstance()->getRecords()[0]);
    SceneManager::getInstance()->pushScene(results);
    harness->step(2);
    ASSERT_EQ(harness->getRunningScene(), results);
    results->onMusicClick(nullptr);
    harness->step(2);
    ASSERT_NE(picker(), nullptr);
    EXPECT_FALSE(picker()->getIsOpenFromHome());
    // Home and results made two scenes. Opening the picker on top of the results would give three,
    // so two proves a replacement.
    EXPECT_EQ(SceneManager::getInstance()->getSceneCount(), 2u) << "the results gave their place to the picker";
}

TEST(LevelUnlockTextTest, FillsOnlyTheFirstIntegerPlaceholderAndNeverFormats)
{
    // The value is 7 throughout. Only the first %d is replaced and everything else is copied: "%s
    // %n %d %d" becomes "%s %n 7 %d". A printf-style call would look for arguments for %s and %n
    // that nobody passes.
    const struct {
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"Level %d", "Level 7"},
        {"%d级解锁", "7级解锁"},
        {"no placeholder", "no placeholder"},
        {"%s %n %d %d", "%s %n 7 %d"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelUnlockText::fill(c.pattern, 7), c.expected) << c.pattern;
}

} // namespace
