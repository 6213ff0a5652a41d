/*
 * Plays the game scene through its endings and checks which relive is offered, what it costs and
 * which results follow. A typical test loads a short song, pushes the game, taps the start tile
 * and lets a row fall; a first miss may bring up the relive dialog, and a miss after a relive ends
 * the run. The results and the Java video calls are replaced by recorders, so counters stand for
 * screens and videos shown. The fixture holds a reference to each pushed game, because tests still
 * inspect it after it has left the scene stack.
 */
#include "common/CrownsView.h"
#include "data/SongRecordManager.h"
#include "data/SongRecordModel.h"
#include "engine/scene/SceneManager.h"
#include "game/GameReliveDialog.h"
#include "game/GameResults.h"
#include "game/GameScene.h"
#include "gui/zemUIProgressBar.h"
#include "myad/CAdsDelegate.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace {

using engine::Vec2;

// Records the hand-over to the results and gives a plain scene to push.
struct RecordingResults : GameResults {
    int songResults = 0;
    int endlessResults = 0;
    // -1 means no hand-over so far, since 0 is a possible result.
    int crowns = -1;
    int score = -1;
    engine::Scene* createSongResults(int c, int s, SongRecordModel*) override
    {
        ++songResults;
        crowns = c;
        score = s;
        return engine::Scene::create();
    }
    engine::Scene* createEndlessResults(int s) override
    {
        ++endlessResults;
        score = s;
        return engine::Scene::create();
    }
};

class GameSceneTest : public tilestest::TilesFixture {
protected:
    void SetUp() override
    {
        TilesFixture::SetUp();
        manager()->setWinSize(engine::Size(kWidth, kHeight));
        GameResults::setInstance(&results);
        using engine::JniHelper;
        // The lambda reads videoLoaded when the game asks, so a test can change it between runs.
        JniHelper::registerStaticMethod(CAdsDelegate::kClassName, "isRewardedAdLoaded", "()Z", [this] { return videoLoaded; });
        JniHelper::registerStaticMethod(CAdsDelegate::kClassName, "showReardedAd", "()V", [this] { ++videosShown; });
        JniHelper::registerStaticMethod("cn/quendrix/toolkit/FunctionLibrary", "doEventByName", "(Ljava/lang/String;)V",
                                        [this](const std::string& e) { events.push_back(e); });
        CAdsDelegate::getInstance()->setJavaClassName(CAdsDelegate::kClassName);
    }
    void TearDown() override
    {
        // The delegate is shared, and a callback left in it could still refer to a game that is
        // gone.
        CAdsDelegate::getInstance()->m_viewedCallback = nullptr;
        CAdsDelegate::getInstance()->m_canceledCallback = nullptr;
        // results is a member of this fixture, so the pointer to it must be taken back before the
        // fixture ends.
        GameResults::setInstance(nullptr);
        kept.clear();
        TilesFixture::TearDown();
    }

    // A song of `rows` one-row notes whose record has the full score given.
    void loadRecordedSong(int rows, int maxScore)
    {
        std::string main;
        for (int i = 0; i < rows; ++i)
            main += (i > 0 ? "," : "") + std::string("c1[K]");
        writeSongList("{\"version\":1,\"song_list\":[" +
                      songstest::songEntry(0, 1, "s", 0, 0, ",\"score\":" + std::to_string(maxScore) + ",\"tiles\":" + std::to_string(rows)) + "]}");
        writeSongFile("s", songstest::songJson({songstest::chapterJson(120, 32, {{main, ""}})}));
        // Both managers keep what they read earlier, so they are dropped to pick up the files just
        // written. The preloaded flag, otherwise set by a callback from Java, is then set by hand.
        SongManager::destroyInstance();
        SongRecordManager::destroyInstance();
        SongManager::getInstance()->loadSong(1);
        SongManager::getInstance()->setIsNotesPreloaded(true);
    }

    GameScene* pushGame(EGAME_MODE mode = EGAME_MODE_SONG)
    {
        GameScene* game = GameScene::create();
        // The mode is set before the push, because the view depends on it: endless mode, for one,
        // has no progress bar.
        game->setGameMode(mode);
        kept.pushBack(game); // still readable after the run has left it
        manager()->pushScene(game);
        step();
        return game;
    }

    // Taps the start tile and lets the first note row fall past the bottom: the field reports
    // the failure one second after the miss.
    void missFirstRow(GameScene* game)
    {
        BlocksLayer* field = game->getField();
        if (!field->getIsStarted()) {
            BlockRow* row = field->getNextBlockForPlay();
            tap(centreOf(tilesOf(row).at(0)) + Vec2(0, 100)); // the start-labelled tile after a relive
        }
        // The limit of 400 frames keeps a field that does not end from hanging the test. The 61
        // frames after the loop cover the second until the failure is reported, with one to spare.
        for (int i = 0; i < 400 && !field->getIsGameOver(); ++i)
            step();
        step(61);
    }

    GameReliveDialog* dialogOf(GameScene* game)
    {
        for (engine::Node* child : game->getChildren())
            if (auto* dialog = dynamic_cast<GameReliveDialog*>(child))
                return dialog;
        return nullptr;
    }

    engine::RefVector<GameScene*> kept;
    RecordingResults results;
    bool videoLoaded = false;
    int videosShown = 0;
    std::vector<std::string> events;
};

// The free relive comes first while it is unused today, even with gold and a video at hand. After
// that 50 gold is enough for the gold offer and 49 is not, a loaded video adds its own offer, and
// with neither the run goes straight to the results.
TEST_F(GameSceneTest, TheReliveOfferFollowsTheFreeReliveGoldAndVideoInThatOrder)
{
    struct Case {
        bool freeUsed;
        int gold;
        bool video;
        int offer; // -1: none, the results follow at once
    } cases[] = {
        {false, 500, true, GAME_RELIVE_TYPE_FREE},
        {true, 50, true, GAME_RELIVE_TYPE_VIDEO_GOLD},
        {true, 50, false, GAME_RELIVE_TYPE_GOLD},
        {true, 49, true, GAME_RELIVE_TYPE_VIDEO},
        {true, 49, false, -1},
    };
    for (const Case& c : cases) {
        loadRecordedSong(8, 8);
        GameData* data = GameData::getInstance();
        data->setGoldNum(c.gold);
        // This is stored and stays for the cases that follow, so the case with the free relive
        // unused has to come first.
        if (c.freeUsed)
            data->useFreeRelivedToday();
        videoLoaded = c.video;
        results.songResults = 0;
        GameScene* game = pushGame();
        tap(centreOf(startTile(game->getField())));
        missFirstRow(game);
        GameReliveDialog* dialog = dialogOf(game);
        if (c.offer < 0) {
            EXPECT_EQ(dialog, nullptr);
            EXPECT_EQ(results.songResults, 1);
        } else {
            ASSERT_NE(dialog, nullptr) << c.offer;
            EXPECT_EQ(dialog->getReliveType(), c.offer);
            EXPECT_EQ(results.songResults, 0);
            EXPECT_FALSE(game->getField()->getIsStarted()); // the field stays stopped
            dialog->onCancelClick(nullptr);
            EXPECT_EQ(results.songResults, 1); // declined: the results
        }
        step();
        EXPECT_NE(manager()->getRunningScene(), game);
        manager()->popToRootScene();
        step();
    }
}

// The offer follows from the first two values with 100 gold in hand. The second case has no video,
// so Confirm means gold and takes 50; the last two offer video and gold together, so a button
// makes the choice. A video takes no gold but stays owed until the next miss.
TEST_F(GameSceneTest, EachReliveCostsWhatItOffersAndThereIsOnlyOne)
{
    enum Choice { Confirm, VideoButton, GoldButton };
    struct Case {
        bool freeUsed;
        bool video;
        Choice choice;
        int goldAfter;
        bool freeUsedAfter;
        bool videoOwed;
    } cases[] = {
        {false, true, Confirm, 100, true, false},   // the free relive stores today
        {true, false, Confirm, 50, true, false},    // gold: 50 taken
        {true, true, VideoButton, 100, true, true}, // video: owed, nothing taken yet
        {true, true, GoldButton, 50, true, false},
    };
    for (const Case& c : cases) {
        loadRecordedSong(12, 12);
        GameData* data = GameData::getInstance();
        data->setGoldNum(100);
        if (c.freeUsed)
            data->useFreeRelivedToday();
        else
            engine::KeyValueStore::getInstance()->setStringForKey("latest_relive", "");
        // Loading the profile again makes the free relive state come from the store. The 100 gold
        // set above must survive it too, as the expected amounts start from it.
        GameData::destroyInstance();
        data = GameData::getInstance();
        data->setIsVoiceEnable(true);
        ASSERT_EQ(data->hasFreeRelivedToday(), c.freeUsed);
        videoLoaded = c.video;
        results.songResults = 0;
        GameScene* game = pushGame();
        tap(centreOf(startTile(game->getField())));
        missFirstRow(game);
        GameReliveDialog* dialog = dialogOf(game);
        ASSERT_NE(dialog, nullptr);
        if (c.choice == Confirm)
            dialog->onConfirmClick(nullptr);
        else if (c.choice == VideoButton)
            dialog->onVideoBtnCallback(nullptr);
        else
            dialog->onDiamondBtnCallback(nullptr);
        EXPECT_EQ(data->getGoldNum(), c.goldAfter) << c.choice;
        EXPECT_EQ(data->hasFreeRelivedToday(), c.freeUsedAfter) << c.choice;
        EXPECT_EQ(game->getIsVideoOwed(), c.videoOwed) << c.choice;
        EXPECT_EQ(game->getReliveCount(), 1);
        EXPECT_FALSE(game->getField()->getIsGameOver());

        // The second miss ends the run: with a video owed and loaded, the video comes first.
        videosShown = 0;
        missFirstRow(game);
        EXPECT_EQ(dialogOf(game), nullptr);
        if (c.videoOwed) {
            EXPECT_EQ(videosShown, 1);
            EXPECT_EQ(results.songResults, 0);
            CAdsDelegate::getInstance()->onRewardedAdViewed();
            EXPECT_EQ(events, std::vector<std::string>{"video_ads_relive"});
            EXPECT_EQ(data->getFullAdsShowTimes(), 0);
            // The results come one second after the video was reported as viewed: not by frame 59,
            // but at frame 60.
            step(59);
            EXPECT_EQ(results.songResults, 0);
            step(1);
            // A late cancel on another screen no longer reaches the game.
            EXPECT_FALSE(static_cast<bool>(CAdsDelegate::getInstance()->m_canceledCallback));
        }
        EXPECT_EQ(results.songResults, 1) << c.choice;
        step();
        manager()->popToRootScene();
        step();
        events.clear();
    }
}

// With the free relive used and no gold, the video is the one offer left, so Confirm takes it and
// leaves it owed. Cancelling it later returns to the scene below without results.
TEST_F(GameSceneTest, ACancelledOwedVideoLeavesWithoutResults)
{
    loadRecordedSong(12, 12);
    GameData::getInstance()->useFreeRelivedToday();
    GameData::getInstance()->setGoldNum(0);
    videoLoaded = true;
    engine::Scene* below = manager()->getRunningScene();
    GameScene* game = pushGame();
    tap(centreOf(startTile(game->getField())));
    missFirstRow(game);
    ASSERT_NE(dialogOf(game), nullptr);
    dialogOf(game)->onConfirmClick(nullptr); // offer 2, the video
    ASSERT_TRUE(game->getIsVideoOwed());
    missFirstRow(game);
    ASSERT_EQ(videosShown, 1);
    // The notes played so far are taken out of the log, so the count at the end covers just the
    // sound made on leaving.
    playedNotes();
    CAdsDelegate::getInstance()->onRewardedAdCanceled();
    EXPECT_FALSE(static_cast<bool>(CAdsDelegate::getInstance()->m_viewedCallback));
    // Leaving waits about half a second: after 29 frames the game still runs, after 31 the scene
    // below does.
    step(29);
    EXPECT_EQ(manager()->getRunningScene(), game);
    step(2);
    EXPECT_EQ(manager()->getRunningScene(), below);
    EXPECT_EQ(results.songResults, 0);
    EXPECT_EQ(playedNotes().size(), 1u); // the click sound
}

// A full score of 300 makes a crown worth 100: 99 gives none and 100 gives one. At 400 the count
// is 4 while the crown row still shows 3.
TEST_F(GameSceneTest, CrownsAreAThirdOfTheFullScoreEachAndAreNotCapped)
{
    loadRecordedSong(4, 300);
    GameScene* game = pushGame();
    struct Case {
        int score;
        int crowns;
        int shown;
    } cases[] = {{99, 0, 0}, {100, 1, 1}, {200, 2, 2}, {300, 3, 3}, {400, 4, 3}};
    for (const Case& c : cases) {
        game->onScoreIncreasing(game->getField(), c.score);
        EXPECT_EQ(game->getCrowns(), c.crowns) << c.score;
        int shown = 0;
        for (int i = 0; i < CrownsView::kCrownSlots; ++i)
            shown += game->getCrownRow()->getCrown(i)->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.score;
    }
    // The crowns are handed on uncapped.
    game->gameOver();
    EXPECT_EQ(results.crowns, 4);
    EXPECT_EQ(results.score, 400);
}

TEST_F(GameSceneTest, ASongPlayedToItsEndGoesToTheResultsWithItsScoreAndProgress)
{
    loadRecordedSong(3, 3);
    GameScene* game = pushGame();
    ASSERT_NE(game->getSongPanel(), nullptr);
    BlocksLayer* field = game->getField();
    tap(centreOf(startTile(field)));
    EXPECT_EQ(game->getSongPanel(), nullptr); // fades out at the start
    // Once the next row has dropped below 500 it is tapped, one row at most per frame, until the
    // results arrive. getNextBlockForPlay may return null, so it is tested first; 600 frames bound
    // the wait.
    for (int i = 0; i < 600 && results.songResults == 0; ++i) {
        if (BlockRow* row = field->getNextBlockForPlay())
            if (row->getPositionY() < 500)
                tap(centreOf(tilesOf(row).at(0)));
        step();
    }
    EXPECT_FLOAT_EQ(game->getProgressBar()->getPercentage(), 100);
    EXPECT_EQ(dialogOf(game), nullptr);
    EXPECT_EQ(results.songResults, 1);
    EXPECT_EQ(results.score, 3);
    // Three rows give 3 points out of a full score of 3, so a crown costs 1 point and three are
    // earned.
    EXPECT_EQ(results.crowns, 3);
}

// Entering the endless mode already marks the song as started in its record, before any tile is
// tapped.
TEST_F(GameSceneTest, TheEndlessModeStartsByItselfAndNeverOffersARelive)
{
    loadRecordedSong(4, 4);
    const int songId = SongManager::getInstance()->getCurSongID();
    EXPECT_FALSE(SongRecordManager::getInstance()->getRecord(songId)->getIsPlayStart());
    GameScene* game = pushGame(EGAME_MODE_ENDLESS);
    EXPECT_TRUE(SongRecordManager::getInstance()->getRecord(songId)->getIsPlayStart());
    EXPECT_EQ(game->getProgressBar(), nullptr);
    // 0.5 s, then four pictures 0.8 s apart: 3.7 s after the view is built.
    int frames = 1;
    while (!game->getField()->getIsStarted() && frames < 400) {
        step();
        ++frames;
    }
    // frames starts at 1 for the step inside pushGame. 0.5 + 4 * 0.8 = 3.7 s is 222 frames, and
    // one and a half frames either way are allowed.
    EXPECT_NEAR(frames / 60.0f, 3.7f, 1.5f / 60);
    missFirstRow(game);
    EXPECT_EQ(dialogOf(game), nullptr);
    EXPECT_EQ(results.endlessResults, 1);
}

TEST_F(GameSceneTest, TheBackKeyLeavesWithoutResultsEvenWithTheDialogOpen)
{
    loadRecordedSong(8, 8);
    engine::Scene* below = manager()->getRunningScene();
    GameScene* game = pushGame();
    tap(centreOf(startTile(game->getField())));
    missFirstRow(game);
    ASSERT_NE(dialogOf(game), nullptr);
    // A full key stroke is sent, down and up, and the step lets the scene change take effect. The
    // open dialog does not hold the key back.
    input()->handleKey(static_cast<engine::KeyCode>(CSceneEx::kKeyBack), true);
    input()->handleKey(static_cast<engine::KeyCode>(CSceneEx::kKeyBack), false);
    step();
    EXPECT_EQ(manager()->getRunningScene(), below);
    EXPECT_EQ(results.songResults, 0);
}

} // namespace
