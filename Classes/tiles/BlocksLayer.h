#pragma once

#include <functional>
#include <string>

#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "model/ModelProperty.h"
#include "tiles/BlockRow.h"
#include "tiles/RowColumns.h"
#include "tiles/SongRowBuilder.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}

class SongChapterModel;

// The song run's mode.
enum EGAME_MODE {
    EGAME_MODE_SONG = 0,    // challenge kind 0: a start tile, ends with the song
    EGAME_MODE_ENDLESS = 4, // challenge kind 1: starts by itself, speeds up, loops the song
};

// The song mode's play field: four columns over the window that turn the current song into
// rows of tiles, scroll them at the song's tempo, decide which tile may be tapped, count the
// score and detect the two failures (a row that falls past the bottom unplayed, a tap on an
// empty column of the row to play).
class BlocksLayer : public engine::Layer {
public:
    using ScoredCallback = std::function<void(BlocksLayer*, int)>;
    using GameOverCallback = std::function<void(BlocksLayer*, bool)>;
    using FieldCallback = std::function<void(BlocksLayer*)>;

    static constexpr int kRowListCapacity = 100;
    // Rows kept beyond the visible ones.
    static constexpr int kExtraRows = 2;
    // Rows per second of the endless mode at its start, and its growth per frame, in rows.
    static constexpr float kEndlessRowsPerSecond = 3.333f;
    static constexpr float kEndlessGrowthPerFrame = 0.00066f;
    // Tempo that scrolls one field height per second.
    static constexpr float kTempoPerHeight = 120.0f;
    static constexpr float kLoopSpeedUp = 0.2f;
    static constexpr float kEndDelay = 1.0f;
    static constexpr float kMissBlinkDelay = 0.3f;
    static constexpr float kBlinkDuration = 1.0f;
    static constexpr int kBlinkTimes = 4;
    static constexpr float kSlideBackDuration = 0.5f;
    static constexpr const char* kSeparatorImage = "img/game_seperator.png";

    static BlocksLayer* create(int width, int height, int columns, int rows);

    BlocksLayer(int width, int height, int columns, int rows);
    ~BlocksLayer() override;

    void onEnter() override;
    bool init() override;

    MODEL_PROPERTY(bool, m_IsStopMove, IsStopMove, false)
protected:
    EGAME_MODE m_GameMode = EGAME_MODE_SONG;
public:
    virtual EGAME_MODE getGameMode() const { return m_GameMode; }
    virtual void setGameMode(EGAME_MODE mode);
    MODEL_PROPERTY(bool, m_IsGameOver, IsGameOver, false)
    MODEL_PROPERTY(bool, m_IsStarted, IsStarted, false)
    MODEL_PROPERTY(bool, m_IsPaused, IsPaused, false)
    MODEL_PROPERTY(int, m_CurPlayedBlockRowIndex, CurPlayedBlockRowIndex, 0)
    MODEL_PROPERTY(int, m_CurPlayedBlockCount, CurPlayedBlockCount, 0)
    MODEL_PROPERTY(float, m_CurPlayedBestSpeed, CurPlayedBestSpeed, 0.0f)
    MODEL_PROPERTY(int, m_CurPlayTimes, CurPlayTimes, 0)

public:
    void setScoredCallback(const ScoredCallback& callback) { m_scoredCallback = callback; }
    void setGameOverCallback(const GameOverCallback& callback) { m_gameOverCallback = callback; }
    void setGameStartCallback(const FieldCallback& callback) { m_gameStartCallback = callback; }
    void setGameProgressCallback(const FieldCallback& callback) { m_progressCallback = callback; }

    void startGame(float unused);
    void stopGame();
    void reliveGame();
    BlockRow* getNextBlockForPlay() const;

    void initView();
    void addFirstBlock();
    void addBlocks();
    bool addNextBlock();
    int getNextBlockIndex(const std::string& name, bool pairCheck);
    void updateMoveSpeed(SongChapterModel* chapter);
    void updateOne(float dt);

    bool onBlockTouchCheck(BlockNode* block);
    void onBlockTouchStarted(BlockNode* block);
    void onBlockTouchEnded(BlockNode* block);
    void onGameSuccess(float dt);
    void onGameOver(float dt);

    bool TouchBegin(engine::Touch* touch, engine::Event* event);

    // For the scene and the tests.
    const engine::RefVector<BlockRow*>& getRows() const { return m_rows; }
    int getTotalScore() const { return m_totalScore; }
    float getNextRowPosition() const { return m_nextRowPosition; }
    float getUnitWidth() const { return m_unitWidth; }
    float getUnitHeight() const { return m_unitHeight; }

private:
    void wireTile(BlockNode* block, bool withEnd);
    void markColumn(int column);
    void failByWrongTap(BlockRow* row, float x);

    float m_width;                          // the field's size, in points
    float m_height;
    int m_columns;                          // column count
    int m_rowsVisible;                      // rows shown at once
    float m_unitWidth;                      // width / columns
    float m_unitHeight;                     // height / rows
    engine::RefVector<BlockRow*> m_rows;    // on the field, oldest (lowest) first; held
    int m_rowCounter = 0;                   // index of the next row made
    RowColumns m_lastRowColumns;            // columns the last row made occupies
    float m_nextRowPosition;                // height of the next row: the top of the stack
    ScoredCallback m_scoredCallback;
    GameOverCallback m_gameOverCallback;
    FieldCallback m_gameStartCallback;
    FieldCallback m_progressCallback;
    int m_totalScore = 0;
    bool m_viewBuilt = false;               // a field that re-enters the stage keeps its rows
    engine::EventListenerTouchOneByOne* m_listener = nullptr; // wrong-tap judge; retained
    SongRowBuilder m_rowBuilder;            // turns the song into rows; loops in the endless mode
};
