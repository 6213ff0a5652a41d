#pragma once

#include "common/CSceneEx.h"
#include "engine/base/RefVector.h"

namespace engine {
class LayerColor;
class Sprite;
class Touch;
}
class NumberTiled;
class zemUILabel;

// The direction of a swipe.
enum MOVE_DIR {
    MOVE_UP = 0,
    MOVE_DOWN = 1,
    MOVE_LEFT = 2,
    MOVE_RIGHT = 3,
};

// The number-merging puzzle: a 4 x 4 board of number tiles. A swipe slides every tile as far as
// it goes; two equal tiles that meet merge into one of twice the value, which the score gains.
// Every swipe that changed the board adds a tile of 2 or 4 on a random empty cell; when no
// swipe can change the board, the run ends and its score goes to the challenge results.
class Two : public CSceneEx {
public:
    static constexpr int kSize = 4;             // cells a side
    static constexpr int kTapSlop = 10;         // px a touch may travel and still be a tap
    static constexpr float kBackgroundScale = 1.5f;
    static constexpr int kShieldZOrder = 1000;
    static constexpr float kGameOverDelay = 2.0f;
    static constexpr float kGrowDelay = 0.15f;  // s before a new tile grows in
    static constexpr float kGrowDuration = 0.3f;
    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseDuration = 0.1f;

    // A plain scene holding the game, as the launcher pushes it.
    static engine::Scene* createScene();
    static Two* create();

    Two() = default;
    ~Two() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Shows an interstitial at once and leaves without the results.
    void onkeyBack() override;

    // One swipe: the note always sounds; the board moves only when it can.
    void moveAllTiled(MOVE_DIR dir);
    void moveUp();
    void moveDown();
    void moveLeft();
    void moveRight();
    // Adds one tile on a random empty cell, then tests for the end of the run.
    void newNumberTiled();
    void judgeMove();
    void GameOver();

    // ---- state, for the screen and its tests ----
    int getScore() const { return m_score; }
    // The tile on the cell, or null.
    NumberTiled* getTileAt(int row, int column) const;
    // The value on the cell, 0 when empty.
    int getValueAt(int row, int column) const;
    const engine::RefVector<NumberTiled*>& getTiles() const { return m_tiles; }
    bool canMove(MOVE_DIR dir) const { return m_canMove[dir]; }
    bool isOver() const { return m_isOver; }
    zemUILabel* getScoreLabel() const { return m_scoreLabel; }
    engine::Sprite* getTileContainer() const { return m_tileContainer; }

private:
    friend struct TwoTestAccess; // defined by the tests, which set boards up on purpose

    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    // Slides the tile on the cell toward the edge of (dr, dc), one cell at a time, merging it
    // into an equal neighbour that may still merge.
    void slideTile(int row, int column, int dr, int dc);
    void pulseMergedTiles();
    void placeTile(NumberTiled* tile, int row, int column);
    void showGameOverShield();

    engine::LayerColor* m_background = nullptr; // white, window-sized, scaled 1.5
    engine::Sprite* m_tileContainer = nullptr;  // transparent copy of the board picture; parent of the tiles
    int m_cells[kSize][kSize] = {};             // [row][column]: 0 empty, n the tile at list position n - 1
    int m_score = 0;                            // sum of the values made by merging
    int m_touchStartX = 0;                      // px, truncated toward zero
    int m_touchStartY = 0;
    bool m_armed = false;                       // a touch began and no swipe was taken from it
    bool m_canMove[4] = {};                     // by MOVE_DIR, written by judgeMove
    zemUILabel* m_scoreLabel = nullptr;
    engine::RefVector<NumberTiled*> m_tiles;    // in order of creation; a merged-away tile leaves
    bool m_isOver = false;                      // no swipe can change the board; the shield is up
};
