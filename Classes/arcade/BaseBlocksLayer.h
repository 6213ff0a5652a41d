#pragma once

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "tiles/BlockNode.h"
#include "tiles/BlockRow.h"
#include "tiles/RowColumns.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}

// The common base of the tile fields of the tile challenges: four equal columns over the whole
// window, the rows in the order they were made, the start row, the column of each new tile, the
// failure on a tap of an empty column, and four callbacks to the scene. Scrolling, the making of
// further rows and each challenge's rules belong to the subclasses.
class BaseBlocksLayer : public engine::Layer {
public:
    using ObjectCallback = std::function<void(engine::Ref*)>;
    using MissingCallback = std::function<void(engine::Ref*, int)>;

    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr int kRowListCapacity = 100;
    static constexpr int kMinRows = 6;
    static constexpr int kStartRowZOrder = 10;
    static constexpr int kSeparatorZOrder = 100;
    static constexpr float kErrorBlinkDuration = 1.0f;
    static constexpr int kErrorBlinkTimes = 4;
    static constexpr float kGameOverDelay = 1.0f;
    static constexpr const char* kSeparatorImage = "img/game_seperator.png";
    static constexpr const char* kTileSheet = "img/game.plist";

    ~BaseBlocksLayer() override;

    using engine::Layer::init;
    bool init(int width, int height);

    virtual float getWidth() const { return m_width; }
    virtual void setWidth(float width) { m_width = width; }
    virtual float getHeight() const { return m_height; }
    virtual void setHeight(float height) { m_height = height; }
    virtual bool getIsGameOver() const { return m_IsGameOver; }
    virtual void setIsGameOver(bool over) { m_IsGameOver = over; }
    virtual bool getIsStarted() const { return m_IsStarted; }
    virtual void setIsStarted(bool started) { m_IsStarted = started; }
    virtual int getCurPlayedBlockRowIndex() const { return m_CurPlayedBlockRowIndex; }
    virtual void setCurPlayedBlockRowIndex(int index) { m_CurPlayedBlockRowIndex = index; }
    virtual int getCurPlayedBlockCount() const { return m_CurPlayedBlockCount; }
    virtual void setCurPlayedBlockCount(int count) { m_CurPlayedBlockCount = count; }
    // Starts and stops the per-frame scroll (`onArcadeGameUpdate`).
    virtual void startGame();
    virtual void stopGame();
    virtual void addFirstBlock();
    virtual void onArcadeGameUpdate(float /*dt*/) {}
    virtual void onBlockError(BlockRow* row, int column);
    virtual void onBlockTouchStarted(BlockNode* /*block*/) {}
    virtual void onBlockTouchEnded(BlockNode* /*block*/) {}
    virtual bool onBlockTouchCheck(BlockNode* /*block*/) { return true; }

    void setGameStartCallback(const ObjectCallback& callback) { m_gameStartCallback = callback; }
    void setGameProgressCallback(const ObjectCallback& callback) { m_gameProgressCallback = callback; }
    void setGameOverCallback(const ObjectCallback& callback) { m_gameOverCallback = callback; }
    void setGameMissingCallback(const MissingCallback& callback) { m_gameMissingCallback = callback; }

    void initErrorListener();
    int getNextBlockIndex(const std::string& note, bool avoidOpposite);
    BlockRow* getNextBlockForPlay() const;
    void onGameOver(float dt);

    // For the scenes, the tests and the e2e player.
    const engine::RefVector<BlockRow*>& getRows() const { return m_rows; }
    int getRowCounter() const { return m_rowCounter; }
    float getNextRowPosition() const { return m_nextRowPosition; }
    float getUnitWidth() const { return m_unitWidth; }
    float getUnitHeight() const { return m_unitHeight; }
    bool isColumnMarked(int column) const;
    void markColumn(int column);

protected:
    // The first step of a touched tile, the same on every arcade field: the start tile starts the
    // run (true); any other tile of a row now played makes that row the current one (false).
    bool takeTouchedTile(BlockNode* block);

    // Makes a field of the given kind: a size without area is refused with a log line.
    template <class Field>
    static Field* createField(int width, int height, const char* tag)
    {
        if (width <= 0 || height <= 0) {
            engine::log::error(tag, "a tile field of %d x %d cannot be laid out", width, height);
            return nullptr;
        }
        auto* field = new Field(width, height);
        if (!field->init(width, height)) {
            delete field;
            return nullptr;
        }
        field->autorelease();
        return field;
    }

    BaseBlocksLayer(int width, int height);

    // The steps every field takes when it enters the stage; `fill` is the subclass's addBlocks.
    void buildView(const std::function<void()>& fill, bool enablePlayRow);
    // The three tile callbacks bound to this field's hooks.
    void wireTile(BlockNode* block);
    bool onErrorTouchBegan(engine::Touch* touch, engine::Event* event);
    // Takes the row out of the list, stops it and removes it from the field.
    void dropRow(BlockRow* row);
    // A running field's row to play takes touches on its tiles.
    void enableRowToPlay();

    // Told each arcade row once its tile is in it, before the next row position rises; the flag
    // says it is a half row.
    using RowMadeHook = std::function<void(BlockRow*, BlockNode*, bool)>;
    // Makes the one-row arcade rows of the next song tile: a half pair side by side, or a run of
    // single tiles for a long note. With `raceLimit`, no twin and no further row of a long note
    // once the row counter passes the race's last row. False when the song gave no tile.
    bool addArcadeRows(bool raceLimit, const RowMadeHook& onRowMade);
    static constexpr int kLastRaceRow = 50;

    float m_width;                       // field width, in pixels
    float m_height;                      // field height, in pixels
    bool m_IsGameOver = false;           // the run failed or ended; no touch is taken after it
    bool m_IsStarted = false;            // the field scrolls, between startGame and stopGame
    int m_CurPlayedBlockRowIndex = 0;    // row index of the row whose tile was played last
    int m_CurPlayedBlockCount = 0;       // tiles played in this run, the start tile not counted
    float m_unitWidth = 0;               // width / 4: one column
    float m_unitHeight = 0;              // height / 4: one row
    engine::RefVector<BlockRow*> m_rows; // every row still on the field, oldest (lowest) first; held
    int m_rowCounter = 0;                // rows made so far; the index of the next row
    RowColumns m_lastRowColumns{kColumns}; // columns used by the row placed last
    float m_nextRowPosition = 0;         // where the next row goes, in field coordinates
    ObjectCallback m_gameStartCallback;
    ObjectCallback m_gameProgressCallback;
    ObjectCallback m_gameOverCallback;
    MissingCallback m_gameMissingCallback;
    engine::EventListenerTouchOneByOne* m_errorListener = nullptr; // retained while registered
    bool m_viewBuilt = false;            // entering the stage again builds nothing more
};
