#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/SongManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "tests/Classes/data/SongFixture.h"
#include "tiles/BlocksLayer.h"

namespace tilestest {

// A scene on the stage, the flat-colour tile sheet, sound on and the note samples ready, and
// a catalogue of one song (id 1) for the field to cut into rows.
class TilesFixture : public songstest::SongFixture {
protected:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;
    static constexpr float kUnitW = kWidth / 4;
    static constexpr float kUnitH = kHeight / 4;

    void SetUp() override
    {
        SongFixture::SetUp();
        const std::string sheet = (std::filesystem::current_path() / "tests/fixtures/tiles/tiles.plist").string();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        for (const char* strip : {"game_long_tile_score.png", "game_score.png", "song_info_best_score.png",
                                  "relive_counter.png", "dialog_confirm_val.png"})
            writeResource(std::string("img/number/") + strip, readFixture(strip));
        writeResource("img/game_seperator.png", readFixture("game_seperator.png"));
        writeResource("img/game_songinfo_bg.png", readFixture("game_songinfo_bg.png"));
        GameData::getInstance()->setIsVoiceEnable(true);
        SongManager::getInstance()->setIsNotesPreloaded(true);
        GameData::getInstance()->setBlockUnitWidth(kUnitW);
        GameData::getInstance()->setBlockUnitHeight(kUnitH);
        engine::Random::seed(7);
        scene = runScene();
    }
    void TearDown() override
    {
        engine::SpriteFrameCache::destroyInstance();
        SongFixture::TearDown();
    }

    static std::string readFixture(const std::string& name)
    {
        std::ifstream in(std::filesystem::current_path() / "tests/fixtures/tiles" / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // One chapter at that tempo; baseBeats 32, so K is one row, L half a row, J two rows.
    void loadSong(const std::vector<std::pair<std::string, std::string>>& periods, int bpm = 120)
    {
        SongManager::destroyInstance(); // reads the catalogue written below
        SongManager* songs = catalogueOf({{1, "s", songstest::songJson({songstest::chapterJson(bpm, 32, periods)})}});
        songs->loadSong(1);
        songs->setIsNotesPreloaded(true);
    }

    // A 720 x 1280 field of the mode on the scene, recording what it reports.
    BlocksLayer* addField(EGAME_MODE mode = EGAME_MODE_SONG)
    {
        BlocksLayer* field = BlocksLayer::create(720, 1280, 4, 4);
        field->setGameMode(mode);
        field->setScoredCallback([this](BlocksLayer*, int total) { scores.push_back(total); });
        field->setGameOverCallback([this](BlocksLayer*, bool success) { ends.push_back(success); });
        field->setGameStartCallback([this](BlocksLayer*) { ++starts; });
        field->setGameProgressCallback([this](BlocksLayer*) { ++progress; });
        scene->addChild(field);
        return field;
    }

    engine::EventDispatcher* input() const { return manager()->getEventDispatcher(); }
    void press(const engine::Vec2& at, int id = 1) { input()->handleTouchBegan(id, at); }
    void moveTo(const engine::Vec2& at, int id = 1) { input()->handleTouchMoved(id, at); }
    void release(const engine::Vec2& at, int id = 1) { input()->handleTouchEnded(id, at); }
    void tap(const engine::Vec2& at, int id = 1)
    {
        press(at, id);
        release(at, id);
    }
    // The centre of a tile in world space.
    static engine::Vec2 centreOf(const BlockNode* block)
    {
        const engine::Size size = block->getContentSize();
        return block->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // The tiles of the row to play, left to right.
    static std::vector<BlockNode*> tilesOf(const BlockRow* row)
    {
        std::vector<BlockNode*> tiles;
        for (int c = 0; c < BlockRow::kColumns; ++c)
            if (BlockNode* block = row->getBlock(c))
                tiles.push_back(block);
        return tiles;
    }
    BlockNode* startTile(const BlocksLayer* field) const { return tilesOf(field->getRows().at(0)).at(0); }
    // The note-sample paths played since the last call.
    std::vector<std::string> playedNotes()
    {
        std::vector<std::string> notes;
        for (const std::string& call : java.take())
            if (call.rfind("playSound ", 0) == 0)
                notes.push_back(call.substr(10));
        return notes;
    }

    engine::Scene* scene = nullptr;
    std::vector<int> scores;
    std::vector<bool> ends;
    int starts = 0;
    int progress = 0;
};

} // namespace tilestest
