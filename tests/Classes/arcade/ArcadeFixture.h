#pragma once

#include "arcade/ArcadeResults.h"
#include "arcade/ClassicBlocksLayer.h"
#include "arcade/ClassicGameScene.h"
#include "engine/scene/SceneManager.h"
#include "tests/Classes/tiles/TilesFixture.h"

namespace arcadetest {

// Four one-row notes in a loop; the classic fields make one row per note.
inline const std::vector<std::pair<std::string, std::string>> kFourNotes = {{"c1[K],d1[K],e1[K],f1[K]", ""}};

// A 720 x 1280 window with a looping song of one-row notes, and a player that taps the row to play.
class ArcadeFixture : public tilestest::TilesFixture {
protected:
    void SetUp() override
    {
        TilesFixture::SetUp();
        manager()->setWinSize(engine::Size(kWidth, kHeight));
        // Stand-in pictures: the scenes' labels and bars need images of some size, not these ones.
        writeResource("num_blue.png", readFixture("game_score.png"));
        for (const char* picture : {"numberbg.png", "ProgressBar.png", "ProgressBar2.png"})
            writeResource(picture, readFixture("game_songinfo_bg.png"));
        loadSong(kFourNotes);
    }
    void TearDown() override
    {
        ArcadeResults::setFactory(nullptr);
        TilesFixture::TearDown();
    }

    ClassicBlocksLayer* addClassic(eGameMode mode, float speed = 8)
    {
        GameData::getInstance()->setArcadeTilesSpeed(speed);
        ClassicBlocksLayer* field = ClassicBlocksLayer::create(720, 1280);
        field->setGameMode(mode);
        field->setGameOverCallback([this](engine::Ref*) { ++overs; });
        field->setGameStartCallback([this](engine::Ref*) { ++starts; });
        field->setGameProgressCallback([this](engine::Ref*) { ++progress; });
        field->setGameMissingCallback([this](engine::Ref*, int column) { missing.push_back(column); });
        scene->addChild(field);
        return field;
    }

    static BlockNode* startOf(const BaseBlocksLayer* field) { return tilesOf(field->getRows().at(0)).at(0); }

    // Taps every tile of the row to play (twice where ice must break first); false when none.
    bool playNext(BaseBlocksLayer* field)
    {
        BlockRow* row = field->getNextBlockForPlay();
        if (row == nullptr)
            return false;
        for (BlockNode* block : tilesOf(row)) {
            if (block->getHasIceFrozen())
                tap(centreOf(block));
            tap(centreOf(block));
        }
        return true;
    }
    // A player waits until the row to play has come into view.
    void waitForRow(BaseBlocksLayer* field)
    {
        for (int wait = 0; wait < 240 && !field->getIsGameOver(); ++wait) {
            BlockRow* row = field->getNextBlockForPlay();
            if (row != nullptr && row->convertToWorldSpace(engine::Vec2(0, kUnitH / 2)).y < kHeight - 20)
                return;
            step(1);
        }
    }
    // Plays `tiles` rows, letting the field move `frames` frames after each.
    void playRows(BaseBlocksLayer* field, int tiles, int frames = 8)
    {
        for (int i = 0; i < tiles; ++i) {
            // The rows above come in as the played ones leave.
            waitForRow(field);
            if (!playNext(field))
                return;
            step(frames);
        }
    }
    // A point in the band of a row, on a column that holds no tile.
    static engine::Vec2 emptyColumnOf(const BlockRow* row, float yInRow = 10)
    {
        int column = 0;
        while (row->getBlock(column) != nullptr)
            ++column;
        return row->convertToWorldSpace(engine::Vec2(column * kUnitW + kUnitW / 2, yInRow));
    }

    // Results go to a bare scene, and the result handed over is kept for the checks.
    void recordResults()
    {
        ArcadeResults::setFactory([this](const ArcadeResults::Result& result) {
            lastResult = result;
            ++resultCount;
            results = engine::Scene::create();
            return results;
        });
    }

    engine::Scene* results = nullptr;    // the last results scene made
    ArcadeResults::Result lastResult;    // what the last run handed over
    int resultCount = 0;                 // how many runs handed one over
    int overs = 0;
    std::vector<int> missing;
};

} // namespace arcadetest
