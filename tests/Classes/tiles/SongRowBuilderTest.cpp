#include <functional>
#include <string>
#include <vector>

#include "arcade/LightningModeBlocksLayer.h"
#include "model/SongNoteModel.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace {

using Song = std::vector<std::pair<std::string, std::string>>;

// The song field in both its modes and the lightning field, which build their rows by one rule.
class SongRowBuilderTest : public tilestest::TilesFixture {
protected:
    enum Kind { SongMode, Endless, Lightning };
    static constexpr const char* kKindNames[] = {"song mode", "endless", "lightning"};

    // A field of that kind on the scene; `ended` counts its runs' ends, `finished` the ones that
    // ended as finished (the lightning field has no other end).
    engine::Layer* addField(Kind kind)
    {
        if (kind == Lightning) {
            GameData::getInstance()->setArcadeTilesSpeed(4);
            LightningModeBlocksLayer* field = LightningModeBlocksLayer::create(720, 1280);
            field->setGameOverCallback([this](engine::Ref*) { ++ended, ++finished; });
            scene->addChild(field);
            return field;
        }
        BlocksLayer* field = TilesFixture::addField(kind == SongMode ? EGAME_MODE_SONG : EGAME_MODE_ENDLESS);
        field->setGameOverCallback([this](BlocksLayer*, bool success) { ++ended, finished += success ? 1 : 0; });
        return field;
    }
    static const engine::RefVector<BlockRow*>& rowsOf(engine::Layer* field)
    {
        if (auto* lightning = dynamic_cast<LightningModeBlocksLayer*>(field))
            return lightning->getRows();
        return static_cast<BlocksLayer*>(field)->getRows();
    }
    static BlockRow* rowToPlay(engine::Layer* field)
    {
        if (auto* lightning = dynamic_cast<LightningModeBlocksLayer*>(field))
            return lightning->getNextBlockForPlay();
        return static_cast<BlocksLayer*>(field)->getNextBlockForPlay();
    }
    // Starts the run as a player would (the endless mode starts by itself), then plays each row
    // as it comes low, for at most ten seconds.
    void playOut(Kind kind, engine::Layer* field)
    {
        if (kind == Endless)
            static_cast<BlocksLayer*>(field)->startGame(0);
        else
            tap(centreOf(tilesOf(rowsOf(field).at(0)).at(0)));
        for (int frame = 0; frame < 600 && ended == 0; ++frame) {
            if (BlockRow* row = rowToPlay(field); row != nullptr && row->getPositionY() < 400)
                for (BlockNode* block : tilesOf(row))
                    tap(centreOf(block));
            step();
        }
    }

    int ended = 0;
    int finished = 0;
};

// Before, the endless and the lightning fields refilled for ever on such a song, and a field left
// without a row to play never ended its run.
TEST_F(SongRowBuilderTest, ASongWithoutATileEndsAsFinishedOnEveryField)
{
    const struct {
        const char* name;
        Song song;
    } songs[] = {
        {"rests only", {{"O[K],O[L],O[J]", ""}, {"O[K]", ""}}},
        {"an empty main voice", {{"", "c1[K]"}}},
        {"no period", {}},
    };
    for (const auto& song : songs)
        for (Kind kind : {SongMode, Endless, Lightning}) {
            SCOPED_TRACE(std::string(song.name) + ", " + kKindNames[kind]);
            loadSong(song.song);
            ended = finished = 0;
            engine::Layer* field = addField(kind);
            // Nothing but the start row, where the field has one.
            EXPECT_EQ(rowsOf(field).size(), kind == Endless ? 0u : 1u);
            playOut(kind, field);
            EXPECT_EQ(ended, 1);
            EXPECT_EQ(finished, 1);
            field->removeFromParent();
        }
}

TEST_F(SongRowBuilderTest, ASongEndsWhereItRunsDryAndALoopingFieldStartsItAgainThere)
{
    // The second period has no main voice: the third is never reached.
    const Song song = {{"c1[K],d1[K]", ""}, {"", "e1[K]"}, {"f1[K]", ""}};
    for (Kind kind : {SongMode, Endless, Lightning}) {
        SCOPED_TRACE(kKindNames[kind]);
        loadSong(song);
        ended = finished = 0;
        engine::Layer* field = addField(kind);
        std::vector<std::string> notes;
        for (BlockRow* row : rowsOf(field))
            if (row->getBlockType() == BLOCK_TYPE_NOTE)
                notes.push_back(tilesOf(row).at(0)->getMainNote()->getNoteName(0));
        if (kind == SongMode) {
            EXPECT_EQ(notes, (std::vector<std::string>{"c1", "d1"}));
            playOut(kind, field);
            EXPECT_EQ(finished, 1);
        } else {
            ASSERT_EQ(notes.size(), kind == Endless ? 6u : 5u);
            for (size_t i = 0; i < notes.size(); ++i)
                EXPECT_EQ(notes[i], i % 2 == 0 ? "c1" : "d1") << i;
        }
        field->removeFromParent();
    }
}

} // namespace
