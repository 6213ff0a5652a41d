#include "arcade/LightningModeScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/arcade/ArcadeFixture.h"

namespace {

using engine::Vec2;

// One-row notes, a three-row note, a one-row rest, and more one-row notes.
const std::vector<std::pair<std::string, std::string>> kSong = {
    {"c1[K],d1[K]", ""}, {"g1[JK]", ""}, {"O[K]", ""}, {"e1[K],f1[K],a1[K],b1[K]", ""}};

class LightningModeTest : public arcadetest::ArcadeFixture {
protected:
    void SetUp() override
    {
        ArcadeFixture::SetUp();
        loadSong(kSong);
        writeResource("block_white.png", readFixture("game_seperator.png"));
        recordResults();
        game = LightningModeScene::create();
        manager()->pushScene(game);
        step();
        field = game->getField();
    }
    int overlay() const { return game->getDarkOverlay()->getOpacity(); }
    // A press near the bottom of the tile of the row to play.
    Vec2 bottomOf(BlockNode* block) const { return block->convertToWorldSpace(Vec2(kUnitW / 2, 20)); }

    LightningModeScene* game = nullptr;
    LightningModeBlocksLayer* field = nullptr;
};

TEST_F(LightningModeTest, RowsFollowTheSongAndALongTileScoresOnRelease)
{
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 2);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockMoveSpeed(), 640);
    const auto& rows = field->getRows();
    ASSERT_GE(rows.size(), 5u);
    BlockRow* longRow = rows.at(3);
    EXPECT_FLOAT_EQ(longRow->getContentSize().height, 960);
    // The rest left a gap of its own height above the long row.
    EXPECT_FLOAT_EQ(rows.at(4)->getPositionY(), longRow->getPositionY() + 960 + 320);
    // Only the row to play takes touches: a tap on the one after it is not taken.
    tap(centreOf(startOf(field)));
    tap(centreOf(tilesOf(rows.at(2)).at(0)));
    EXPECT_EQ(field->getCurPlayedBlockCount(), 0);
    tap(centreOf(tilesOf(rows.at(1)).at(0)));
    tap(centreOf(tilesOf(rows.at(2)).at(0)));
    EXPECT_EQ(field->getTotalScore(), 2);
    EXPECT_EQ(game->getScoreLabel()->getString(), "2");
    BlockNode* longTile = tilesOf(longRow).at(0);
    ASSERT_TRUE(longTile->getIsLongTile());
    press(bottomOf(longTile));
    EXPECT_EQ(field->getCurPlayedBlockCount(), 3); // counted when pressed
    EXPECT_EQ(field->getTotalScore(), 2);          // scored when released
    step(2);
    release(bottomOf(longTile));
    EXPECT_GT(field->getTotalScore(), 2);
    EXPECT_EQ(game->getScore(), field->getTotalScore());
}

TEST_F(LightningModeTest, TheBlackOutComesFourSecondsAfterTheStartAndRepeatsEverySixSeconds)
{
    // Keep the run alive: the field never misses while it is stopped by hand below.
    tap(centreOf(startOf(field)));
    field->stopGame();
    step(90);
    EXPECT_TRUE(game->getTipLabel()->isVisible());
    step(150); // 4 s
    EXPECT_EQ(overlay(), 0);
    step(60); // 5 s: fully dark
    EXPECT_EQ(overlay(), 255);
    step(20); // the thunder at 5.3 s, then the flashes
    step(30); // cleared by 5.8 s
    EXPECT_EQ(overlay(), 0);
    step(4 * 60 + 30); // the next cycle is half dark at 10.3 s
    EXPECT_NEAR(overlay(), 128, 8);
}

TEST_F(LightningModeTest, AnEarlyEndHasNoBlackOutAndHandsOnTheScore)
{
    game->retain(); // looked at after it has left the stage
    tap(centreOf(startOf(field)));
    tap(centreOf(tilesOf(field->getNextBlockForPlay()).at(0)));
    step(30);
    EXPECT_TRUE(game->isScheduled(schedule_selector(LightningModeScene::showLightning)));
    tap(emptyColumnOf(field->getNextBlockForPlay()));
    EXPECT_TRUE(field->getIsGameOver());
    step(61);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(lastResult.score, 1);
    EXPECT_FALSE(game->isScheduled(schedule_selector(LightningModeScene::showLightning)));
    EXPECT_EQ(overlay(), 0);
    game->release();
}

TEST_F(LightningModeTest, ARunThatEndsJustBeforeTheBlackOutHasNone)
{
    for (const char* end : {"an empty tap", "a missed row"}) {
        SCOPED_TRACE(end);
        game->retain(); // looked at after it has left the stage
        tap(centreOf(startOf(field)));
        field->stopGame(); // nothing is missed while the clock runs up to 3.5 s
        step(210);
        field->startGame();
        if (std::string(end) == "an empty tap") {
            tap(emptyColumnOf(field->getNextBlockForPlay()));
        } else {
            BlockRow* due = field->getNextBlockForPlay();
            due->setPositionY(-kUnitH + 1);
            step();
        }
        ASSERT_TRUE(field->getIsGameOver());
        // The black-out was due at 4 s; the results come at 4.5 s.
        for (int frame = 0; frame < 60 && results == nullptr; ++frame) {
            step();
            ASSERT_EQ(overlay(), 0) << "frame " << frame << " after the end";
        }
        ASSERT_NE(results, nullptr);
        game->release();
        // The next run, on a fresh scene.
        manager()->popScene();
        results = nullptr;
        game = LightningModeScene::create();
        manager()->pushScene(game);
        step();
        field = game->getField();
    }
}

} // namespace
