// The whole song flow as a player goes through it, headless on a one-song fixture catalogue:
// home, the song picker, a run played to the end, the results, home; then a restart on the
// same writable folder that must find the gold and the records kept.
#include <gtest/gtest.h>

#include "common/MySprite.h"
#include "data/SongRecordModel.h"
#include "engine/scene/SceneManager.h"
#include "engine/nodes/Scale9Sprite.h"
#include "game/GameScene.h"
#include "screens/home/HomePageLayer.h"
#include "screens/home/HomeChallengeItem.h"
#include "screens/home/HomeSelectItem.h"
#include "engine/ui/ScrollView.h"
#include "screens/over/GameOverScene.h"
#include "screens/picker/SongSelectItem.h"
#include "screens/picker/SongSelectScene.h"
#include "tests/support/AppTest.h"
#include "tests/support/TilePlayer.h"

using namespace engine;

namespace {

// Goes from screen to screen by taps and, after a tap that starts or ends a run, steps frame by
// frame until running<T>() finds the expected scene or a limit is reached. Gold and play counts
// are read before each run, because the checks compare against those baselines rather than fixed
// totals. The first test plays a picked song and boots again to read the saved values back; the
// second starts from a home tile, plays a set number of tiles and ends the run itself with a wrong
// tap.
constexpr int kFixtureSong = 1;

class SongFlowPlayTest : public enginetest::AppTest {
protected:
    // The fixture catalogue comes first, so the loading scene reads its one short song.
    // Headless there is no note player: notes count as preloaded and go nowhere.
    SongFlowPlayTest()
        : AppTest(enginetest::AppOptions()
                      .searchPath("tests/fixtures/tiles/e2e")
                      .noteStandIn(enginetest::NoteStandIn::Silent))
    {
    }
    // Maps the two modes played here to their GameScene factories; GameScene is the type both
    // tests wait for after pressing play.
    void afterBoot() override
    {
        ChallengeSceneTable::setCreator(GM_Vellico, &GameScene::createSongMode);
        ChallengeSceneTable::setCreator(GM_Endless, &GameScene::createEndlessMode);
    }
    // Searches depth first, the node itself before its children, and returns the first row showing
    // the song. Rows without a song are passed over, and null means that no row matched.
    static SongSelectItem* rowOf(Node* node, int songId)
    {
        if (auto* row = dynamic_cast<SongSelectItem*>(node))
            if (row->getSong() != nullptr && row->getSong()->getID() == songId)
                return row;
        for (Node* child : node->getChildren())
            if (SongSelectItem* found = rowOf(child, songId))
                return found;
        return nullptr;
    }

    void playToTheEnd(GameScene* game) { enginetest::TilePlayer(*harness, game, 1280).play(); }
};

TEST_F(SongFlowPlayTest, APickedSongPlayedToTheEndPaysGoldAndItsRecordsSurviveARestart)
{
    HomeScene* home = running<HomeScene>();
    const int goldBefore = GameData::getInstance()->getGoldNum();
    ChallengeModel* songMode = ChallengesManager::getInstance()->getRecord(GM_Vellico);
    ASSERT_NE(songMode, nullptr);
    // Kept as a plain number because it is needed again after the restart, where the test fetches
    // its models afresh.
    const int challengeId = songMode->getID();
    const int playsBefore = GameData::getInstance()->getPlayCount(challengeId);

    HomeSelectItem* songsEntry = home->getHomePageLayer()->getSongsEntry();
    ASSERT_NE(songsEntry, nullptr);
    harness->tap(centreOf(songsEntry));
    harness->step(10);
    SongSelectScene* picker = running<SongSelectScene>();
    ASSERT_NE(picker, nullptr) << "the home list's songs entry opens the picker";
    harness->step(60);  // the scroll to the chosen row
    SongSelectItem* row = rowOf(picker, kFixtureSong);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->getSong()->checkIsUnlocked()) << "the fixture song is free";
    ASSERT_NE(row->getPlayButton(), nullptr);
    // A tap on the row chooses it, which shows its play button.
    harness->tap(centreOf(row->getBackground()));
    harness->step(2);
    ASSERT_TRUE(row->getPlayButton()->isVisible()) << "the tapped row is chosen";
    harness->tap(centreOf(row->getPlayButton()));
    // Stops at the first frame in which the game scene runs; the assertion below reports a start
    // that took more than 60.
    for (int i = 0; i < 60 && running<GameScene>() == nullptr; ++i)
        harness->step();
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr) << "the row's play button starts the song";
    EXPECT_EQ(SongManager::getInstance()->getChallengeSongID(), kFixtureSong);

    harness->step(5);
    BlocksLayer* field = game->getField();
    ASSERT_NE(field, nullptr);
    BlockRow* startRow = field->getRows().at(0);
    ASSERT_EQ(startRow->getBlockType(), BLOCK_TYPE_START);
    // The run begins only with a tap on the start row's own tile, so this has to come before the
    // player takes over.
    harness->tap(centreOf(startRow->getBlock(startRow->getBlockColIndex())));
    ASSERT_TRUE(field->getIsStarted());
    playToTheEnd(game);

    for (int i = 0; i < 120 && running<GameOverScene>() == nullptr; ++i)
        harness->step();
    GameOverScene* results = running<GameOverScene>();
    ASSERT_NE(results, nullptr) << "the end of the song shows its results";
    harness->step(60);
    // The fixture song has a fixed length, so a complete run can be checked against an exact
    // score.
    EXPECT_EQ(results->getScore(), 13);
    EXPECT_EQ(results->getCrownNum(), GameOverScene::kMaxCrowns);
    EXPECT_GT(results->getRewardGold(), 0);
    const int gold = GameData::getInstance()->getGoldNum();
    // The reward must be credited exactly once: with 100 gold before and a reward of 20, the total
    // is 120.
    EXPECT_EQ(gold, goldBefore + results->getRewardGold());
    SongRecordModel* record = SongRecordManager::getInstance()->getRecord(kFixtureSong);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getBestScore(), 13);
    EXPECT_EQ(record->getCrownsCount(), GameOverScene::kMaxCrowns);
    EXPECT_EQ(GameData::getInstance()->getPlayCount(challengeId), playsBefore + 1);
    harness->saveScreenshot("build/screens-song-flow-results.png");

    const Size win = SceneManager::getInstance()->getVisibleSize();
    // Given as fractions of the window; at 720 by 1280 this is about (158, 238), measured from the
    // bottom left.
    harness->tap(Vec2(0.22f * win.width, 0.186f * win.height));  // the home button
    harness->step(10);
    ASSERT_NE(running<HomeScene>(), nullptr);

    // Boots again within the same test. The scenes and records fetched above belong to the earlier
    // boot, so everything below is looked up anew.
    boot();
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), gold);
    SongRecordModel* kept = SongRecordManager::getInstance()->getRecord(kFixtureSong);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->getBestScore(), 13);
    EXPECT_EQ(kept->getCrownsCount(), GameOverScene::kMaxCrowns);
    // Still one more than at the beginning: the restart neither loses the play nor counts another.
    EXPECT_EQ(GameData::getInstance()->getPlayCount(challengeId), playsBefore + 1);
}

TEST_F(SongFlowPlayTest, TheEndlessModeStartedFromItsHomeTileEndsInTheChallengeResultsWithItsReward)
{
    HomePageLayer* page = running<HomeScene>()->getHomePageLayer();
    HomeChallengeItem* tile = nullptr;
    // Looks through the hot and new lists side by side, since the mode may be in either. Slots can
    // be empty, hence the null checks, and the search ends after the first index with a match.
    for (int i = 0; i < HomePageLayer::kMaxListed && tile == nullptr; ++i)
        for (HomeChallengeItem* candidate : {page->getHotTile(i), page->getNewTile(i)})
            if (candidate != nullptr && candidate->getChallenge() != nullptr &&
                candidate->getChallenge()->getChallengeMode() == GM_Endless)
                tile = candidate;
    ASSERT_NE(tile, nullptr) << "the endless mode has a tile on the home list";
    const int challengeId = tile->getChallenge()->getID();
    const int goldBefore = GameData::getInstance()->getGoldNum();
    const int playsBefore = GameData::getInstance()->getPlayCount(challengeId);

    // Drag the list up until the tile's play button is well inside the window, as a player would.
    ScrollView* list = page->getScrollView();
    // The button's position is worked out again before each drag, because the list carries the
    // tile along; eight drags are the limit.
    for (int drag = 0; drag < 8 && centreOf(tile->getPlayButton()).y < 300; ++drag)
        dragUp(Vec2(360, 400), 250);
    ASSERT_GT(centreOf(tile->getPlayButton()).y, 300) << "offset " << list->getContentOffset().y;
    harness->tap(centreOf(tile->getPlayButton()));
    for (int i = 0; i < 60 && running<GameScene>() == nullptr; ++i)
        harness->step();
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr) << "the tile's play button starts the endless mode";
    EXPECT_EQ(ChallengesManager::getInstance()->getCurrentChallenge()->getID(), challengeId);

    // Twenty tiles, more than the one-song fixture holds, so the song starts over; then a tap on
    // a column the next row leaves empty ends the run.
    harness->step(5);
    enginetest::TilePlayer player(*harness, game, 1280);
    player.tapStart();
    // The last argument stops the player after 20 tiles, with the run still going.
    player.play(2400, {}, 20);
    ASSERT_EQ(player.getTouchedTiles(), 20);
    harness->step(30);
    BlocksLayer* field = game->getField();
    // Thirty frames without a touch must not have ended the run, so that the wrong tap below is
    // what does.
    ASSERT_FALSE(field->getIsGameOver());
    BlockRow* row = field->getNextBlockForPlay();
    ASSERT_NE(row, nullptr);
    // The neighbouring column, wrapping at the edge: with four columns, a tile in column 3 gives
    // (3 + 1) % 4 = 0.
    const int column = (row->getBlockColIndex() + 1) % BlockRow::kColumns;
    // Columns are 180 wide and 90 reaches the middle, so column 2 is tapped at x 450; the height
    // is taken from the row's current position, as the rows move.
    harness->tap(Vec2(column * 180.0f + 90, row->getPositionY() + 160));
    ASSERT_TRUE(field->getIsGameOver());
    const int score = game->getScore();
    EXPECT_GE(score, 20);

    // The endless mode offers no relive: the run ends in the results.
    for (int i = 0; i < 120 && running<ChallengeGameOverScene>() == nullptr; ++i)
        harness->step();
    ChallengeGameOverScene* results = running<ChallengeGameOverScene>();
    ASSERT_NE(results, nullptr) << "the endless mode ends in the challenge results";
    harness->step(60);
    harness->saveScreenshot("build/screens-endless-results.png");
    EXPECT_EQ(results->getScore(), score);
    // Computed from the score by the same manager instead of being written down, so the check
    // follows the reward rules. It must be above zero, or the gold comparison would pass without
    // any payment.
    const int reward = ChallengesManager::getInstance()->getRewardedGolds(GM_Endless, score, false);
    EXPECT_GT(reward, 0);
    EXPECT_EQ(results->getGoldReward(), reward);
    EXPECT_EQ(GameData::getInstance()->getGoldNum(), goldBefore + reward);
    EXPECT_EQ(GameData::getInstance()->getPlayCount(challengeId), playsBefore + 1);
    // Holds as long as no better score was stored for this mode before the run.
    EXPECT_EQ(ChallengesManager::getInstance()->getRecord(challengeId)->getBestScore(), score);
}

} // namespace
