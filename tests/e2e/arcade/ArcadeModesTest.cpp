// Boots the app headless, starts each tile challenge through the launcher and plays it as a
// player would, to a finish or a planned failure, up to the hand-over to the challenge results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arcade/ArcadeResults.h"
#include "arcade/CandleModeScene.h"
#include "arcade/ClassicGameScene.h"
#include "arcade/LightningModeScene.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

class ArcadeModesTest : public enginetest::AppTest {
protected:
    ArcadeModesTest()
        : AppTest(enginetest::AppOptions()
                      .size(540, 960)
                      .searchPath("tests/fixtures/tiles/e2e")
                      .noteStandIn(enginetest::NoteStandIn::Silent)
                      .shotsIn("lumbrastel-arcade-e2e"))
    {
    }
    void afterBoot() override
    {
        ArcadeResults::setFactory([this](const ArcadeResults::Result& result) {
            lastResult = result;
            results = Scene::create();
            return results;
        });
    }
    void TearDown() override
    {
        ArcadeResults::setFactory(nullptr);
        AppTest::TearDown();
    }

    template <class T>
    T* start(eGameMode kind)
    {
        if (!launch(kind))
            return nullptr;
        SongManager::getInstance()->loadSongByIndex(0); // the fixture song, whatever the catalogue names
        harness->step(2);
        return dynamic_cast<T*>(harness->getRunningScene());
    }
    // Below the middle of a long tile, clear of its cap.
    static Vec2 tileCentre(BlockNode* block)
    {
        const Size size = block->getContentSize();
        return block->convertToWorldSpace(Vec2(size.width / 2, std::min(size.height / 2, 160.0f)));
    }
    void tapStart(BaseBlocksLayer* field) { harness->tap(tileCentre(field->getRows().at(0)->getBlock(field->getRows().at(0)->getBlockColIndex()))); }

    // The test player: waits until the row to play is in view, then taps its tiles (a frozen
    // one twice). Returns the tiles played, which is each one's score when tapped briefly.
    int play(BaseBlocksLayer* field, int rows, const std::string& shotName = "")
    {
        int tiles = 0;
        for (int i = 0; i < rows && results == nullptr && !field->getIsGameOver(); ++i) {
            BlockRow* row = nullptr;
            for (int wait = 0; wait < 300 && !field->getIsGameOver(); ++wait) {
                row = field->getNextBlockForPlay();
                if (row != nullptr && row->convertToWorldSpace(Vec2(0, 100)).y < 1000)
                    break;
                harness->step();
            }
            if (row == nullptr || field->getIsGameOver())
                return tiles;
            // The tiles first: the last tap of a race hands over to the results, and the field goes.
            std::vector<BlockNode*> blocks;
            for (int c = 0; c < BlockRow::kColumns; ++c)
                if (BlockNode* block = row->getBlock(c))
                    blocks.push_back(block);
            for (BlockNode* block : blocks) {
                if (block->getHasIceFrozen())
                    harness->tap(tileCentre(block));
                harness->tap(tileCentre(block));
                ++tiles;
                if (results != nullptr)
                    return tiles;
            }
            if (i == rows / 2 && !shotName.empty())
                shot(shotName);
        }
        return tiles;
    }
    // An empty column of the row to play.
    Vec2 emptyColumnOf(BaseBlocksLayer* field)
    {
        BlockRow* row = field->getNextBlockForPlay();
        int c = 0;
        while (row->getBlock(c) != nullptr)
            ++c;
        return row->convertToWorldSpace(Vec2(c * field->getUnitWidth() + 90, 40));
    }
    bool waitForResults(int frames)
    {
        for (int i = 0; i < frames && !(results != nullptr && harness->getRunningScene() == results); ++i)
            harness->step();
        return results != nullptr && harness->getRunningScene() == results;
    }

    Scene* results = nullptr;
    ArcadeResults::Result lastResult; // what the last run handed over
};

TEST_F(ArcadeModesTest, TheRaceOverFiftyTilesHandsOnItsTime)
{
    auto* game = start<ClassicGameScene>(GM_JingDian);
    ASSERT_NE(game, nullptr);
    tapStart(game->getField());
    EXPECT_EQ(play(game->getField(), 50, "race"), 50);
    ASSERT_TRUE(waitForResults(5));
    const ArcadeResults::Result& r = lastResult;
    EXPECT_TRUE(r.hasTime);
    EXPECT_GT(r.timeCost, 1.0f);
    EXPECT_FALSE(r.hasScore);
    EXPECT_FALSE(r.isFail);
}

TEST_F(ArcadeModesTest, TheRelayAndTheTimedRunEndWhenTheirTimeIsUp)
{
    for (auto [kind, seconds] : {std::pair<eGameMode, int>{GM_Relay, 10}, {GM_Timed, 30}}) {
        SCOPED_TRACE(kind);
        results = nullptr;
        auto* game = start<ClassicGameScene>(kind);
        ASSERT_NE(game, nullptr);
        tapStart(game->getField());
        const int played = play(game->getField(), 12, kind == GM_Relay ? "relay" : "timed");
        ASSERT_TRUE(waitForResults(seconds * 60 + 120));
        EXPECT_EQ(lastResult.score, played);
        EXPECT_FALSE(lastResult.isFail);
        harness->pressBack();
        harness->step(3);
    }
}

TEST_F(ArcadeModesTest, HiddenAndFrozenTilesEndAtTheFirstMiss)
{
    for (eGameMode kind : {GM_Hidden, GM_Frozen}) {
        SCOPED_TRACE(kind);
        results = nullptr;
        auto* game = start<ClassicGameScene>(kind);
        ASSERT_NE(game, nullptr);
        tapStart(game->getField());
        const int played = play(game->getField(), 14, kind == GM_Hidden ? "hidden" : "frozen");
        if (kind == GM_Frozen)
            harness->tap(emptyColumnOf(game->getField())); // a planned wrong tap
        // The hidden run: the next row is left to drop.
        ASSERT_TRUE(waitForResults(600));
        EXPECT_EQ(lastResult.score, played);
        harness->pressBack();
        harness->step(3);
    }
}

TEST_F(ArcadeModesTest, TheCandleBurnsThirtyLivesBeforeTheRunEnds)
{
    auto* game = start<CandleModeScene>(GM_Candle);
    ASSERT_NE(game, nullptr);
    tapStart(game->getField());
    const int played = play(game->getField(), 8);
    for (int i = 0; i < 600 && game->getLeftMissTimes() > 15; ++i)
        harness->step();
    shot("candle");
    // The run ends only at the first drop once all lives are gone.
    for (int i = 0; i < 1800 && !game->getField()->getIsGameOver(); ++i)
        harness->step();
    EXPECT_EQ(game->getLeftMissTimes(), 0);
    ASSERT_TRUE(waitForResults(120));
    EXPECT_EQ(lastResult.score, played);
}

TEST_F(ArcadeModesTest, LightningRunsInTheDarkUntilAWrongTap)
{
    auto* game = start<LightningModeScene>(GM_Lightning);
    ASSERT_NE(game, nullptr);
    tapStart(game->getField());
    int played = play(game->getField(), 6, "lightning");
    // Keep playing into the first black-out, four seconds after the start.
    for (int i = 0; i < 40 && game->getDarkOverlay()->getOpacity() < 200 && !game->getField()->getIsGameOver(); ++i)
        played += play(game->getField(), 1);
    ASSERT_FALSE(game->getField()->getIsGameOver());
    EXPECT_GE(game->getDarkOverlay()->getOpacity(), 200);
    shot("lightning_dark");
    played += play(game->getField(), 2);
    ASSERT_FALSE(game->getField()->getIsGameOver());
    EXPECT_EQ(game->getField()->getTotalScore(), played);
    harness->tap(emptyColumnOf(game->getField()));
    ASSERT_TRUE(waitForResults(120));
    EXPECT_EQ(lastResult.score, played);
}

} // namespace
