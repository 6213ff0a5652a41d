#include <cmath>
#include <functional>

#include "arcade/CandleModeBlocksLayer.h"
#include "arcade/LightningModeBlocksLayer.h"

#include "model/SongNoteModel.h"
#include "tests/Classes/arcade/ArcadeFixture.h"

namespace {

using engine::Vec2;
class ClassicBlocksLayerTest : public arcadetest::ArcadeFixture {
protected:
    // The lowest tile row's position.
    static float firstRowY(const BaseBlocksLayer* field) { return field->getRows().at(1)->getPositionY(); }
};

TEST_F(ClassicBlocksLayerTest, TappedModesMoveByTheTappedHeightOnlyAndOwnModesScrollFasterEachFrame)
{
    struct Case {
        eGameMode mode;
        float speed;
        bool movesOnItsOwn;
    };
    const Case cases[] = {{GM_JingDian, 8, false}, {GM_Relay, 8, false}, {GM_Timed, 8, false},
                          {GM_Hidden, 3.333f, true}, {GM_Frozen, 2.7f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ClassicBlocksLayer* field = addClassic(c.mode, c.speed);
        const float y0 = firstRowY(field);
        step(30);
        EXPECT_FLOAT_EQ(firstRowY(field), y0); // nothing moves before the start tile
        tap(centreOf(startOf(field)));
        step(30);
        const float perFrame = c.speed * 320 / 60;
        if (c.movesOnItsOwn) {
            EXPECT_NEAR(GameData::getInstance()->getArcadeTilesSpeed(), c.speed + 30 * 0.00066f, 1e-4);
            EXPECT_LT(firstRowY(field), y0 - 30 * perFrame + 1);
        } else {
            // The start tile's row height, in whole frames at 8 rows per second, then still.
            EXPECT_FLOAT_EQ(GameData::getInstance()->getArcadeTilesSpeed(), c.speed);
            EXPECT_NEAR(y0 - firstRowY(field), std::ceil(320 / perFrame) * perFrame, 0.01);
            EXPECT_LE(field->getPendingDistance(), 0);
        }
        field->removeFromParent();
    }
}

TEST_F(ClassicBlocksLayerTest, TilesArePlayedRowAfterRowAndOnlyOnce)
{
    ClassicBlocksLayer* field = addClassic(GM_Relay);
    tap(centreOf(startOf(field)));
    BlockRow* due = field->getNextBlockForPlay();
    BlockRow* twoUp = field->getRows().at(3);
    BlockNode* ahead = tilesOf(twoUp).at(0);
    EXPECT_FALSE(field->onBlockTouchCheck(ahead));
    BlockNode* next = tilesOf(due).at(0);
    EXPECT_TRUE(field->onBlockTouchCheck(next));
    tap(centreOf(next));
    EXPECT_EQ(field->getCurPlayedBlockCount(), 1);
    EXPECT_EQ(progress, 1);
    EXPECT_FALSE(field->onBlockTouchCheck(next));
    tap(centreOf(next));
    EXPECT_EQ(field->getCurPlayedBlockCount(), 1);
}

TEST_F(ClassicBlocksLayerTest, TheRaceStopsAtFiftyTileRowsAndCutsALongNote)
{
    loadSong({{"g1[J]", ""}}); // two rows per note: the 26th note would pass the line
    ClassicBlocksLayer* field = addClassic(GM_JingDian);
    const auto& rows = field->getRows();
    // A long note becomes single tiles, each in a new column.
    EXPECT_NE(tilesOf(rows.at(1)).at(0)->getColIndex(), tilesOf(rows.at(2)).at(0)->getColIndex());
    EXPECT_FLOAT_EQ(tilesOf(rows.at(1)).at(0)->getContentSize().height, 320);
    tap(centreOf(startOf(field)));
    playRows(field, 60);
    EXPECT_EQ(field->getCurPlayedBlockCount(), 50);
    EXPECT_EQ(field->getRowCounter(), 51);
    EXPECT_EQ(field->getNextBlockForPlay(), nullptr);
    EXPECT_FALSE(field->getIsGameOver());
}

// Two short notes share one row: both tiles sound their own note and score, in the classic
// fields as in the candle field, and the song starts again when it ends.
TEST_F(ClassicBlocksLayerTest, TwoShortNotesShareARowAndBothSoundAndScore)
{
    struct Case {
        const char* what;
        std::function<BaseBlocksLayer*()> make;
        bool movesByTaps; // the field moves by the height of what is played
    };
    const Case cases[] = {
        {"relay", [this] { return addClassic(GM_Relay); }, true},
        {"timed", [this] { return addClassic(GM_Timed); }, true},
        {"frozen", [this] { return addClassic(GM_Frozen, 2.7f); }, false},
        {"candle", [this] {
             CandleModeBlocksLayer* field = CandleModeBlocksLayer::create(720, 1280);
             scene->addChild(field);
             return static_cast<BaseBlocksLayer*>(field);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadSong({{"a1[L],b1[L]", ""}, {"c1[K]", ""}});
        BaseBlocksLayer* field = c.make();
        const auto& rows = field->getRows();
        ASSERT_GE(rows.size(), 5u);
        BlockRow* pair = rows.at(1);
        const std::vector<BlockNode*> halves = tilesOf(pair);
        ASSERT_EQ(halves.size(), 2u);
        EXPECT_TRUE(halves[0]->getIsHalfBlock());
        EXPECT_TRUE(halves[1]->getIsHalfBlock());
        EXPECT_EQ(halves[1]->getColIndex(), (halves[0]->getColIndex() + 2) % 4);
        auto nameOf = [&](size_t i) { return tilesOf(rows.at(i)).at(0)->getMainNote()->getNoteName(0); };
        EXPECT_EQ(nameOf(2), "c1");
        EXPECT_EQ(tilesOf(rows.at(3)).size(), 2u); // the song again from its beginning
        EXPECT_EQ(nameOf(4), "c1");

        tap(centreOf(startOf(field)));
        playedNotes();
        for (BlockNode* half : halves)
            tap(centreOf(half));
        EXPECT_EQ(field->getCurPlayedBlockCount(), 2);
        EXPECT_TRUE(pair->getIsPlayed());
        const std::vector<std::string> notes = playedNotes();
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_NE(notes[0], notes[1]) << "each tile sounds its own note";
        if (c.movesByTaps) {
            auto* classic = static_cast<ClassicBlocksLayer*>(field);
            // The pair is one row: with the start tile's, the field has two rows to go.
            EXPECT_FLOAT_EQ(classic->getPendingDistance(), 2 * kUnitH);
            step(60);
            EXPECT_FALSE(field->getIsGameOver()) << "the row after the pair is not pushed off the field";
        }
        field->removeFromParent();
    }
}

// A row made after every row on the field was played listens at once, as the song field's do.
TEST_F(ClassicBlocksLayerTest, ARowMadeAfterEveryRowWasPlayedStillListens)
{
    struct Case {
        const char* what;
        std::function<BaseBlocksLayer*()> make;
    };
    const Case cases[] = {
        {"relay", [this] { return addClassic(GM_Relay); }},
        {"hidden", [this] { return addClassic(GM_Hidden, 3.333f); }},
        {"lightning", [this] {
             GameData::getInstance()->setArcadeTilesSpeed(2);
             LightningModeBlocksLayer* field = LightningModeBlocksLayer::create(720, 1280);
             scene->addChild(field);
             return static_cast<BaseBlocksLayer*>(field);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BaseBlocksLayer* field = c.make();
        tap(centreOf(startOf(field)));
        // Every row on the field played, the topmost too: no next row exists to enable.
        while (BlockRow* row = field->getNextBlockForPlay())
            for (BlockNode* block : tilesOf(row))
                tap(centreOf(block));
        ASSERT_EQ(field->getNextBlockForPlay(), nullptr);
        for (int i = 0; i < 240 && field->getNextBlockForPlay() == nullptr; ++i)
            step();
        BlockRow* next = field->getNextBlockForPlay();
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(tilesOf(next).at(0)->hasListener());
        const int played = field->getCurPlayedBlockCount();
        tap(centreOf(tilesOf(next).at(0)));
        EXPECT_EQ(field->getCurPlayedBlockCount(), played + 1);
        EXPECT_FALSE(field->getIsGameOver());
        field->removeFromParent();
    }
}

TEST_F(ClassicBlocksLayerTest, AMissedRowEndsTheRunAndComesBackToTheBottomEdge)
{
    ClassicBlocksLayer* field = addClassic(GM_Frozen, 2.7f);
    tap(centreOf(startOf(field)));
    int frames = 0;
    while (!field->getIsGameOver() && frames < 600) {
        step(1);
        ++frames;
    }
    ASSERT_TRUE(field->getIsGameOver());
    EXPECT_FALSE(field->getIsStarted());
    BlockRow* missed = field->getRows().at(0);
    EXPECT_FALSE(missed->getIsPlayed());
    EXPECT_LE(missed->getPositionY(), -320);
    step(31);
    EXPECT_NEAR(missed->getPositionY(), 0, 0.5);
    EXPECT_EQ(overs, 0);
    step(30);
    EXPECT_EQ(overs, 1);
}

TEST_F(ClassicBlocksLayerTest, HiddenRowsFadeOnlyOnceStartedAndShowAgainOnAFailure)
{
    ClassicBlocksLayer* frozen = addClassic(GM_Frozen, 2.7f);
    frozen->setIsHiddenStarted(true);
    EXPECT_FALSE(frozen->getIsHiddenStarted()); // the frozen field never hides
    frozen->removeFromParent();

    ClassicBlocksLayer* field = addClassic(GM_Hidden, 3.333f);
    tap(centreOf(startOf(field)));
    playRows(field, 3, 1);
    step(10);
    for (BlockRow* row : field->getRows())
        EXPECT_EQ(row->getOpacity(), 255);
    field->setIsHiddenStarted(true);
    EXPECT_TRUE(field->getIsHiddenStarted());
    step(20);
    BlockRow* top = field->getRows().at(field->getRows().size() - 1);
    EXPECT_LT(top->getOpacity(), 255);
    // A row made from now on fades too.
    const size_t before = field->getRows().size();
    playRows(field, 2, 20);
    BlockRow* fresh = field->getRows().at(field->getRows().size() - 1);
    EXPECT_GE(field->getRowCounter(), static_cast<int>(before));
    step(5);
    EXPECT_LT(fresh->getOpacity(), 255);
    BlockRow* due = field->getNextBlockForPlay();
    tap(emptyColumnOf(due));
    ASSERT_TRUE(field->getIsGameOver());
    for (BlockRow* row : field->getRows())
        EXPECT_EQ(row->getOpacity(), 255);
}

// In the hidden mode a half row's twin fades with its partner, and a tile tapped in a fading
// row keeps its played look, also when a failure shows every row again.
TEST_F(ClassicBlocksLayerTest, HiddenRowsFadeEveryTileButAPlayedTileStaysPlayed)
{
    loadSong({{"a1[L],b1[L]", ""}, {"c1[K]", ""}});
    ClassicBlocksLayer* field = addClassic(GM_Hidden, 3.333f);
    tap(centreOf(startOf(field)));
    playRows(field, 3, 1);
    field->setIsHiddenStarted(true);
    step(20);
    auto faceOf = [](BlockNode* block) { return static_cast<int>(block->getBackground()->getOpacity()); };
    auto playedLook = [&](BlockNode* block) {
        return faceOf(block) == 0 && block->getPressedSprite()->isVisible() &&
               block->getPressedSprite()->getOpacity() == BlockNode::kPressedOpacity;
    };
    BlockRow* pair = nullptr;
    for (BlockRow* row : field->getRows())
        if (!row->getIsPlayed() && tilesOf(row).size() == 2)
            pair = row;
    ASSERT_NE(pair, nullptr);
    const std::vector<BlockNode*> halves = tilesOf(pair);
    EXPECT_LT(pair->getOpacity(), 255);
    for (BlockNode* half : halves)
        EXPECT_EQ(faceOf(half), pair->getOpacity()) << "kind " << half->getBlockType();

    // Played in a fading row, past its own 0.3 s fade while the row fades on.
    BlockRow* due = field->getNextBlockForPlay();
    BlockNode* played = tilesOf(due).at(0);
    tap(centreOf(played));
    step(30);
    ASSERT_GT(due->getNumberOfRunningActions(), 0u) << "the row is still fading";
    EXPECT_TRUE(playedLook(played));

    // A failure shows every row again, the played tiles as played.
    tap(emptyColumnOf(field->getNextBlockForPlay()));
    ASSERT_TRUE(field->getIsGameOver());
    step(2);
    EXPECT_TRUE(playedLook(played));
    for (BlockNode* half : halves)
        EXPECT_EQ(faceOf(half), 255);
}

TEST_F(ClassicBlocksLayerTest, FrozenTilesComeOnlyAfterSixPlayedTiles)
{
    ClassicBlocksLayer* field = addClassic(GM_Frozen, 2.7f);
    auto frozenTiles = [&] {
        int n = 0;
        for (BlockRow* row : field->getRows())
            for (BlockNode* block : tilesOf(row))
                n += block->getHasIceFrozen() ? 1 : 0;
        return n;
    };
    tap(centreOf(startOf(field)));
    playRows(field, 6, 8);
    EXPECT_EQ(frozenTiles(), 0);
    EXPECT_EQ(field->getCurPlayedBlockCount(), 6);
    // One tile in five from here on; a frozen tile takes a tap for its ice before it plays.
    int seen = 0;
    for (int i = 0; i < 40 && !field->getIsGameOver(); ++i) {
        waitForRow(field);
        BlockRow* due = field->getNextBlockForPlay();
        ASSERT_NE(due, nullptr);
        seen += tilesOf(due).at(0)->getHasIceFrozen() ? 1 : 0;
        const int played = field->getCurPlayedBlockCount();
        playNext(field);
        EXPECT_EQ(field->getCurPlayedBlockCount(), played + 1);
        step(8);
    }
    EXPECT_GT(seen, 0);
    EXPECT_LT(seen, 30);
}

} // namespace
