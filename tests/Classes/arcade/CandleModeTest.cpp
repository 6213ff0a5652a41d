/*
 * Runs the candle mode as a whole scene, where misses burn lives instead of ending the run at
 * once. SetUp pushes the scene and steps one frame; each test then taps the start tile and reads
 * lives, candle bar, dark overlay and score from the scene. Tiles may be played in any order, and
 * the run ends only when a row drops with no life left, after which the results scene takes over.
 */
#include "arcade/CandleModeScene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemUIProgressBar.h"
#include "tests/Classes/arcade/ArcadeFixture.h"

namespace {

class CandleModeTest : public arcadetest::ArcadeFixture {
protected:
    void SetUp() override
    {
        ArcadeFixture::SetUp();
        writeResource("candle/numBgCandle2.png", readFixture("game_songinfo_bg.png"));
        writeResource("block_white.png", readFixture("game_seperator.png"));
        recordResults();
        game = CandleModeScene::create();
        manager()->pushScene(game);
        step();
        field = game->getField();
    }
    int overlay() const { return game->getDarkOverlay()->getOpacity(); }
    // Lets rows drop until `lives` are left, playing nothing.
    void dropUntil(int lives)
    {
        // The cap of 6000 frames, 100 seconds, keeps a count that stops falling from hanging the
        // test; the caller's own check then fails instead.
        for (int i = 0; i < 6000 && game->getLeftMissTimes() > lives; ++i)
            step();
    }

    CandleModeScene* game = nullptr;
    CandleModeBlocksLayer* field = nullptr;
};

TEST_F(CandleModeTest, TilesPlayInAnyOrderAndLowerRowsDrawOverHigherOnes)
{
    EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), 3.333f);
    EXPECT_EQ(overlay(), 0);
    // The tip panel may be null, and then there is nothing to check here or after the start.
    EXPECT_TRUE(game->getTipPanel() == nullptr || game->getTipPanel()->isVisible());
    tap(centreOf(startOf(field)));
    EXPECT_TRUE(game->getTipPanel() == nullptr || !game->getTipPanel()->isVisible());
    const auto& rows = field->getRows();
    ASSERT_GE(rows.size(), 6u);
    for (size_t i = 1; i + 1 < rows.size(); ++i)
        EXPECT_GT(rows.at(i)->getLocalZOrder(), rows.at(i + 1)->getLocalZOrder());
    tap(centreOf(tilesOf(rows.at(2)).at(0))); // two rows up, before the one below
    EXPECT_EQ(field->getCurPlayedBlockCount(), 1);
    EXPECT_EQ(game->getScoreLabel()->getString(), "1");
    step(10);
    // The tolerance is smaller than one frame's gain of 0.00066, so a single frame too many or too
    // few shows.
    EXPECT_NEAR(GameData::getInstance()->getArcadeTilesSpeed(), 3.333f + 10 * 0.00066f, 1e-4);
}

TEST_F(CandleModeTest, EachDropAndEmptyTapBurnsALifeAndTheFirstDropWithNoneLeftEndsTheRun)
{
    tap(centreOf(startOf(field)));
    dropUntil(29);
    EXPECT_EQ(game->getLeftMissTimes(), 29);
    EXPECT_NEAR(game->getCandleBar()->getPercentage(), 29 * 100.0f / 30, 0.01);
    // One life of 30 is burnt: 255 / 30 is 8.5, which the opacity holds as 8. With all 30 gone it
    // reaches 255.
    EXPECT_EQ(overlay(), 8);
    EXPECT_FALSE(field->getIsGameOver());
    // An empty-column tap costs a life, leaves its red tile in the row, and ends nothing.
    BlockRow* due = field->getNextBlockForPlay();
    tap(emptyColumnOf(due));
    EXPECT_EQ(game->getLeftMissTimes(), 28);
    EXPECT_FALSE(field->getIsGameOver());
    bool red = false;
    for (engine::Node* child : due->getChildren())
        if (auto* b = dynamic_cast<BlockNode*>(child))
            red = red || b->getBlockType() == BLOCK_TYPE_RED;
    EXPECT_TRUE(red);
    dropUntil(0);
    EXPECT_EQ(overlay(), 255);
    // At no life left an empty tap still costs nothing and ends nothing.
    tap(emptyColumnOf(field->getNextBlockForPlay()));
    EXPECT_EQ(game->getLeftMissTimes(), 0);
    EXPECT_FALSE(field->getIsGameOver());
    // The empty tap changed nothing, so it takes another dropped row to end the run.
    int frames = 0;
    while (!field->getIsGameOver() && frames++ < 600)
        step();
    ASSERT_TRUE(field->getIsGameOver());
    step(40);
    EXPECT_EQ(overlay(), 0); // the end is seen in full light
    EXPECT_EQ(results, nullptr);
    // 65 frames after the end in all, just past one second; at 40 the results were not there yet.
    step(25);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(manager()->getRunningScene(), results);
    EXPECT_TRUE(lastResult.hasScore);
    EXPECT_EQ(lastResult.score, 0);
}

} // namespace
