// Boots the app headless, starts the song mode through the launcher on a fixture song and
// plays it as a player would: one run to the end, one that taps an empty column.
#include <gtest/gtest.h>

#include <string>

#include "common/MySprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/SceneManager.h"
#include "game/GameReliveDialog.h"
#include "game/GameResults.h"
#include "game/GameScene.h"
#include "tests/support/AppTest.h"
#include "tests/support/TilePlayer.h"

using namespace engine;

namespace {

struct RecordingResults : GameResults {
    int runs = 0;
    int crowns = -1;
    int score = -1;
    Scene* createSongResults(int c, int s, SongRecordModel*) override
    {
        ++runs;
        crowns = c;
        score = s;
        return Scene::create();
    }
    Scene* createEndlessResults(int s) override
    {
        score = s;
        return Scene::create();
    }
};

class SongModeTest : public enginetest::AppTest {
protected:
    // The fixture catalogue comes first, so the loading scene reads its songs. The loading
    // scene replaces itself with the home scene once its texture is in: the fixture waits for
    // that, so the game is pushed over home and not replaced by it.
    SongModeTest()
        : AppTest(enginetest::AppOptions()
                      .size(540, 960)
                      .searchPath("tests/fixtures/tiles/e2e")
                      .noteStandIn(enginetest::NoteStandIn::Counting)
                      .shotsIn("lumbrastel-tiles-e2e"))
    {
    }
    void afterBoot() override
    {
        ChallengeSceneTable::setCreator(GM_Vellico, &GameScene::createSongMode);
        ChallengeSceneTable::setCreator(GM_Endless, &GameScene::createEndlessMode);
        GameResults::setInstance(&results);
    }
    void TearDown() override
    {
        GameResults::setInstance(nullptr);
        AppTest::TearDown();
    }

    GameScene* startSongMode()
    {
        if (!launch(GM_Vellico))
            return nullptr;
        harness->step();
        return dynamic_cast<GameScene*>(harness->getRunningScene());
    }

    // Plays with the test player, with a screenshot in play and one of the first long tile held.
    void playToTheEnd(GameScene* game)
    {
        enginetest::TilePlayer player(*harness, game, 1280);
        bool holdShot = false;
        player.play(1200, [&](int frame) {
            for (BlockNode* tile : player.heldTiles())
                if (!holdShot && tile->getCapPosition() > 200) {
                    shot("3_long_tile");
                    holdShot = true;
                }
            if (frame == 20)
                shot("2_in_play");
        });
    }

    RecordingResults results;
};

TEST_F(SongModeTest, APlayerWhoTapsEveryTileFinishesTheSongWithFullScoreAndThreeCrowns)
{
    Scene* below = harness->getRunningScene();
    GameScene* game = startSongMode();
    ASSERT_NE(game, nullptr);
    harness->step(5);
    shot("1_start");
    BlocksLayer* field = game->getField();
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->getRows().at(0)->getBlockType(), BLOCK_TYPE_START);
    BlockNode* start = field->getRows().at(0)->getBlock(field->getRows().at(0)->getBlockColIndex());
    harness->tap(centreOf(start));
    EXPECT_TRUE(field->getIsStarted());
    playToTheEnd(game);

    EXPECT_EQ(results.runs, 1);
    EXPECT_EQ(results.score, 13);
    EXPECT_EQ(results.crowns, 3);
    EXPECT_EQ(notes.load(), 12 + 1); // 11 tiles, the long tile's two second notes
    EXPECT_NE(harness->getRunningScene(), game);
    SceneManager::getInstance()->popScene(); // the stand-in results
    harness->step();
    EXPECT_EQ(harness->getRunningScene(), below);
}

TEST_F(SongModeTest, ATapOnAnEmptyColumnFailsWithABlinkingRedTileAndTheErrorSound)
{
    GameScene* game = startSongMode();
    ASSERT_NE(game, nullptr);
    BlocksLayer* field = game->getField();
    BlockRow* startRow = field->getRows().at(0);
    harness->tap(centreOf(startRow->getBlock(startRow->getBlockColIndex())));
    // Wait for the first note row to come down, then tap a column it leaves empty.
    BlockRow* row = field->getNextBlockForPlay();
    ASSERT_NE(row, nullptr);
    while (row->getPositionY() > 500)
        harness->step();
    const int column = (row->getBlockColIndex() + 1) % 4;
    const Vec2 at(column * 180.0f + 90, row->getPositionY() + 160);
    // The loading scene preloads the error sound: drop it, so that playing it shows as a load.
    AudioEngine::getInstance()->unloadEffect(SongManager::ERROR_EFFECT);
    EXPECT_FALSE(AudioEngine::getInstance()->isEffectLoaded(SongManager::ERROR_EFFECT));
    harness->tap(at);
    EXPECT_TRUE(field->getIsGameOver());
    EXPECT_TRUE(AudioEngine::getInstance()->isEffectLoaded(SongManager::ERROR_EFFECT));
    // The red tile blinks where the finger landed.
    int redFrames = 0;
    int plainFrames = 0;
    bool shotTaken = false;
    for (int i = 0; i < 40; ++i) {
        const Color4B c = harness->pixelAt(at);
        const bool red = c.r > 150 && c.g < 110 && c.b < 110;
        (red ? redFrames : plainFrames) += 1;
        if (red && !shotTaken) {
            shot("4_failure");
            shotTaken = true;
        }
        harness->step();
    }
    EXPECT_GT(redFrames, 0);
    EXPECT_GT(plainFrames, 0);
    // One second after the tap: today's free relive is offered.
    harness->step(30);
    GameReliveDialog* dialog = nullptr;
    for (Node* child : game->getChildren())
        if (auto* d = dynamic_cast<GameReliveDialog*>(child))
            dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getReliveType(), GAME_RELIVE_TYPE_FREE);
    harness->step(20);
    shot("5_relive_dialog");
    // Closing it ends the run with the results.
    ASSERT_NE(dialog->getCloseButton(), nullptr);
    harness->tap(centreOf(dialog->getCloseButton()));
    harness->step(5);
    EXPECT_EQ(results.runs, 1);
    EXPECT_EQ(results.score, 0);
    EXPECT_NE(harness->getRunningScene(), game);
}

} // namespace
