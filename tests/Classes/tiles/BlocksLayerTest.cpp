#include <cmath>

#include "model/SongNoteModel.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace {

using engine::Vec2;
class BlocksLayerTest : public tilestest::TilesFixture {
protected:
    // Taps the start tile, then the tile of each row to play near its bottom, as a player would, until none is
    // left or `rows` rows were played.
    void playRows(BlocksLayer* field, int rows)
    {
        tap(centreOf(startTile(field)));
        for (int i = 0; i < rows; ++i) {
            BlockRow* row = field->getNextBlockForPlay();
            if (row == nullptr)
                return;
            for (BlockNode* block : tilesOf(row))
                tap(Vec2(centreOf(block).x, std::max(1.0f, row->getPositionY() + 10)));
        }
    }
};

// Four one-row notes, then a three-row note, a rest, and two half-row notes sharing a row.
const std::vector<std::pair<std::string, std::string>> kSong = {
    {"c1[K],d1[K],e1[K],f1[K]", ""}, {"g1[JK]", ""}, {"O[K]", ""}, {"a1[L],b1[L]", ""}, {"c2[K],d2[K]", ""}};

TEST_F(BlocksLayerTest, TheFieldStacksRowsFromTheSong)
{
    loadSong(kSong);
    BlocksLayer* field = addField();
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockUnitWidth(), 180);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockUnitHeight(), 320);
    const auto& rows = field->getRows();
    ASSERT_EQ(rows.size(), 6u); // rows + 2
    EXPECT_EQ(rows.at(0)->getBlockType(), BLOCK_TYPE_START);
    EXPECT_FLOAT_EQ(rows.at(0)->getPositionY(), 320); // the start row, one row up
    EXPECT_FLOAT_EQ(rows.at(1)->getPositionY(), 640); // the first note row right above it
    for (size_t i = 1; i < 4; ++i)
        EXPECT_FLOAT_EQ(rows.at(i + 1)->getPositionY() - rows.at(i)->getPositionY(), 320);
    BlockRow* longRow = rows.at(5);
    EXPECT_FLOAT_EQ(longRow->getContentSize().height, 3 * 320); // a three-row tile makes a three-row row
    EXPECT_TRUE(tilesOf(longRow).at(0)->getIsLongTile());
    EXPECT_FLOAT_EQ(field->getNextRowPosition(), longRow->getPositionY() + 960);
    EXPECT_EQ(rows.at(1)->getBlockRowIndex(), 1);
    // 120 BPM scrolls the field's height per second.
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockMoveSpeed(), 1280);
}

TEST_F(BlocksLayerTest, ARestLeavesAGapAndShortNotesPairUpTwoColumnsApart)
{
    loadSong(kSong);
    BlocksLayer* field = addField();
    playRows(field, 6);
    step(40);
    // The rest after the long row left a gap of one row; then the pair.
    BlockRow* longRow = nullptr;
    BlockRow* pairRow = nullptr;
    for (BlockRow* row : field->getRows()) {
        if (row->getContentSize().height > 320)
            longRow = row;
        else if (tilesOf(row).size() == 2)
            pairRow = row;
    }
    ASSERT_NE(longRow, nullptr);
    ASSERT_NE(pairRow, nullptr);
    EXPECT_NEAR(pairRow->getPositionY() - longRow->getPositionY(), 960 + 320, 0.1f);
    const auto pair = tilesOf(pairRow);
    EXPECT_EQ((pair[0]->getColIndex() + 2) % 4, pair[1]->getColIndex());
    EXPECT_TRUE(pair[0]->getIsHalfBlock() && pair[1]->getIsHalfBlock());
}

TEST_F(BlocksLayerTest, ColumnsFollowTheNoteAndAvoidThePreviousRow)
{
    loadSong({{"c1[K],c1[K],c1[K]", ""}});
    BlocksLayer* field = addField();
    const auto& rows = field->getRows();
    const int noteColumn = (SongManager::getInstance()->getNoteIndex("c1") + 1) % 4;
    std::vector<int> columns;
    for (size_t i = 1; i < rows.size(); ++i)
        columns.push_back(rows.at(i)->getBlockColIndex());
    ASSERT_EQ(columns.size(), 3u);
    // Never a column of the previous row, nor the one two places from it.
    for (size_t i = 1; i < columns.size(); ++i) {
        EXPECT_NE(columns[i], columns[i - 1]);
        EXPECT_NE(columns[i], (columns[i - 1] + 2) % 4);
    }
    const int start = startTile(field)->getColIndex();
    const bool firstFree = noteColumn != start && noteColumn != (start + 2) % 4;
    if (firstFree) {
        EXPECT_EQ(columns[0], noteColumn);
    }
}

TEST_F(BlocksLayerTest, TheScrollSpeedComesFromTheChaptersTempo)
{
    struct Case {
        int bpm;
        float pointsPerSecond;
    } cases[] = {{120, 1280}, {60, 640}, {90, 960}, {150, 1600}};
    for (const Case& c : cases) {
        loadSong({{"c1[K]", ""}}, c.bpm);
        BlocksLayer* field = addField();
        EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockMoveSpeed(), c.pointsPerSecond) << c.bpm;
        field->removeFromParent();
    }
}

TEST_F(BlocksLayerTest, TapJudgement)
{
    enum Outcome { Scored, Nothing, Wrong };
    struct Case {
        const char* what;
        float dx;    // from the centre of the row to play's tile, in columns
        float dy;    // from the row's bottom, in rows
        Outcome outcome;
    } cases[] = {
        {"inside the tile", 0, 0.5f, Scored},
        {"in the widened box below the tile", 0, -0.4f, Scored},
        {"a column off, inside the row", 1, 0.5f, Wrong},
        {"a column off, on the row's bottom edge", 1, 0.0f, Wrong},
        {"a column off, below the row", 1, -0.3f, Nothing},
        {"on the tile two rows ahead", 0, 2.5f, Nothing},
    };
    for (const Case& c : cases) {
        scores.clear();
        ends.clear();
        loadSong({{"c1[K],e1[K],g1[K],c2[K],e2[K]", ""}});
        BlocksLayer* field = addField();
        tap(centreOf(startTile(field)));
        ASSERT_TRUE(field->getIsStarted()) << c.what;
        BlockRow* row = field->getNextBlockForPlay();
        BlockNode* target = tilesOf(row).at(0);
        int column = target->getColIndex();
        if (c.dx != 0) {
            column = (column + 1) % 4;
        }
        float y = row->getPositionY() + c.dy * 320;
        if (c.outcome == Nothing && c.dy > 2) {
            // The tile two rows ahead, in its own column.
            BlockRow* ahead = field->getRows().at(field->getRows().getIndex(row) + 2);
            column = ahead->getBlockColIndex();
            y = ahead->getPositionY() + 160;
        }
        playedNotes();
        tap(Vec2(column * 180.0f + 90, y));
        switch (c.outcome) {
        case Scored:
            EXPECT_EQ(scores, std::vector<int>{1}) << c.what;
            EXPECT_TRUE(target->getIsPlayed()) << c.what;
            EXPECT_FALSE(field->getIsGameOver()) << c.what;
            EXPECT_EQ(playedNotes(), std::vector<std::string>{"music/c1.mp3"}) << c.what;
            break;
        case Nothing:
            EXPECT_TRUE(scores.empty()) << c.what;
            EXPECT_FALSE(field->getIsGameOver()) << c.what;
            EXPECT_TRUE(playedNotes().empty()) << c.what;
            break;
        case Wrong: {
            EXPECT_TRUE(field->getIsGameOver()) << c.what;
            EXPECT_FALSE(field->getIsStarted()) << c.what;
            // A red tile in the tapped column, on the row to play, not counted by the row.
            auto redOf = [](BlockRow* r) -> BlockNode* {
                for (engine::Node* child : r->getChildren()) {
                    auto* block = dynamic_cast<BlockNode*>(child);
                    if (block != nullptr && block->getBlockType() == BLOCK_TYPE_RED)
                        return block;
                }
                return nullptr;
            };
            BlockNode* red = redOf(row);
            ASSERT_NE(red, nullptr) << c.what;
            EXPECT_EQ(red->getColIndex(), column) << c.what;
            EXPECT_FALSE(row->getIsPlayed()) << c.what;
            const float rowY = row->getPositionY();
            step(59);
            EXPECT_TRUE(ends.empty()) << c.what;
            step(1);
            EXPECT_EQ(ends, std::vector<bool>{false}) << c.what; // one second later
            EXPECT_FLOAT_EQ(row->getPositionY(), rowY) << c.what; // the rows do not move
            step(2);
            EXPECT_EQ(redOf(row), nullptr) << c.what; // blinked and removed itself
            break;
        }
        }
        field->removeFromParent();
    }
}

TEST_F(BlocksLayerTest, TappingAPlayedHalfTileAgainInsideItsRowIsAWrongTap)
{
    loadSong({{"a1[L],b1[L]", ""}, {"c1[K]", ""}});
    BlocksLayer* field = addField();
    tap(centreOf(startTile(field)));
    BlockRow* row = field->getNextBlockForPlay();
    const auto pair = tilesOf(row);
    ASSERT_EQ(pair.size(), 2u);
    tap(centreOf(pair[0]));
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_EQ(field->getNextBlockForPlay(), row); // the partner is still to play
    tap(centreOf(pair[0]));
    EXPECT_TRUE(field->getIsGameOver());
}

TEST_F(BlocksLayerTest, AMissedRowFailsOneSecondLaterAndSlidesBackToTheBottom)
{
    loadSong({{"c1[K],d1[K],e1[K],f1[K],g1[K],a1[K]", ""}});
    BlocksLayer* field = addField();
    tap(centreOf(startTile(field)));
    BlockRow* missed = field->getNextBlockForPlay();
    // 1280 points per second: the first note row, at 640, reaches -320 after 0.75 s.
    int frames = 0;
    while (!field->getIsGameOver() && frames < 120) {
        step();
        ++frames;
    }
    EXPECT_EQ(frames, 45);
    EXPECT_LE(missed->getPositionY(), -320);
    EXPECT_EQ(missed->getParent(), field); // still on the field, to slide back and blink
    EXPECT_FALSE(field->getIsStarted());
    step(30);
    EXPECT_NEAR(missed->getPositionY(), 0, 0.5f); // rests at the bottom edge
    EXPECT_TRUE(ends.empty());
    step(29);
    EXPECT_TRUE(ends.empty());
    step(1);
    EXPECT_EQ(ends, std::vector<bool>{false});

    // A relive gives the missed row the start label; its tap resumes the scrolling.
    field->reliveGame();
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_FALSE(field->getIsStarted());
    BlockNode* labelled = tilesOf(missed).at(0);
    EXPECT_TRUE(labelled->getIsStartBlock());
    step(10);
    EXPECT_NEAR(missed->getPositionY(), 0, 0.5f); // still until that tap
    tap(centreOf(labelled) + Vec2(0, 100));
    EXPECT_TRUE(field->getIsStarted());
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(scores, std::vector<int>{1});
    step();
    EXPECT_LT(missed->getPositionY(), 0);
}

TEST_F(BlocksLayerTest, AfterAReliveOnAHalfPairBothHalvesCanBePlayed)
{
    loadSong({{"a1[L],b1[L]", ""}, {"c1[K],d1[K],e1[K],f1[K]", ""}});
    BlocksLayer* field = addField();
    tap(centreOf(startTile(field)));
    BlockRow* row = field->getNextBlockForPlay();
    ASSERT_EQ(tilesOf(row).size(), 2u);
    for (int i = 0; i < 120 && !field->getIsGameOver(); ++i)
        step();
    ASSERT_TRUE(field->getIsGameOver());
    step(60);
    field->reliveGame();
    const auto pair = tilesOf(row);
    ASSERT_TRUE(pair[0]->getIsStartBlock());
    tap(centreOf(pair[0]));
    EXPECT_TRUE(field->getIsStarted());
    EXPECT_EQ(field->getNextBlockForPlay(), row); // the partner is still to play
    tap(centreOf(pair[1]));
    EXPECT_TRUE(pair[1]->getIsPlayed());
    EXPECT_TRUE(row->getIsPlayed());
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_EQ(field->getCurPlayedBlockRowIndex(), row->getBlockRowIndex());
}

TEST_F(BlocksLayerTest, ASongPlayedToItsEndSucceedsOneSecondAfterItsLastRowLeaves)
{
    loadSong({{"c1[K],d1[K],e1[K]", ""}});
    BlocksLayer* field = addField();
    tap(centreOf(startTile(field)));
    int frames = 0;
    while (!field->getRows().empty() && frames < 600) {
        if (BlockRow* row = field->getNextBlockForPlay()) {
            if (row->getPositionY() < 400)
                tap(centreOf(tilesOf(row).at(0)));
        }
        step();
        ++frames;
    }
    EXPECT_TRUE(field->getRows().empty());
    EXPECT_EQ(field->getTotalScore(), 3);
    EXPECT_EQ(field->getCurPlayedBlockCount(), 3);
    EXPECT_EQ(progress, 3);
    step(59);
    EXPECT_TRUE(ends.empty());
    step(1);
    EXPECT_EQ(ends, std::vector<bool>{true});
}

TEST_F(BlocksLayerTest, TheEndlessModeSpeedsUpEveryFrameWhateverItsLength)
{
    loadSong({{"c1[K],d1[K]", ""}});
    BlocksLayer* field = addField(EGAME_MODE_ENDLESS);
    EXPECT_FLOAT_EQ(GameData::getInstance()->getBlockMoveSpeed(), 3.333f * 320);
    // The rows come in from above the top edge; the first one listens at once.
    EXPECT_FLOAT_EQ(field->getRows().at(0)->getPositionY(), 1280);
    EXPECT_TRUE(tilesOf(field->getRows().at(0)).at(0)->hasListener());
    EXPECT_EQ(field->getRows().size(), 6u); // the two-note song loops to fill the field
    EXPECT_GE(field->getCurPlayTimes(), 2);
    field->startGame(0);
    struct Case {
        int frames;
        float dt;
    } cases[] = {{1, 1 / 60.0f}, {10, 1 / 60.0f}, {10, 1 / 30.0f}};
    float expected = 3.333f * 320;
    for (const Case& c : cases) {
        step(c.frames, c.dt);
        expected += c.frames * 0.00066f * 320;
        EXPECT_NEAR(GameData::getInstance()->getBlockMoveSpeed(), expected, 1e-3f) << c.frames << " at " << c.dt;
    }
}

TEST_F(BlocksLayerTest, ARowMadeAfterEveryRowWasPlayedStillListens)
{
    loadSong({{"c1[K],d1[K],e1[K],f1[K]", ""}});
    BlocksLayer* field = addField(EGAME_MODE_ENDLESS);
    field->startGame(0);
    // Every row on the field played, the topmost too: no next row exists to enable.
    while (BlockRow* row = field->getNextBlockForPlay())
        tap(centreOf(tilesOf(row).at(0)));
    ASSERT_EQ(field->getNextBlockForPlay(), nullptr);
    for (int i = 0; i < 120 && field->getNextBlockForPlay() == nullptr; ++i)
        step();
    BlockRow* next = field->getNextBlockForPlay();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(tilesOf(next).at(0)->hasListener());
    tap(centreOf(tilesOf(next).at(0)));
    EXPECT_TRUE(next->getIsPlayed());
}

} // namespace
