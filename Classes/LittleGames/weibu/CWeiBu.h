#pragma once

#include "common/CSceneEx.h"
#include "engine/base/RefVector.h"
#include "engine/math/Color.h"

namespace engine {
class Node;
class Sprite;
}
class zemUILabel;

// Dodge grid: a ball on a 3 x 3 board moves one cell per swipe to pick up the crystal while
// obstacles cross the board's rows and columns; the first obstacle that touches the ball ends
// the run.
class CWeiBu : public CSceneEx {
public:
    static constexpr int kPlayKind = 8;
    static constexpr int kCells = 3;
    static constexpr float kSwipeStep = 10;        // px between two move events before the ball steps
    static constexpr float kStepTime = 0.08f;
    static constexpr float kSpawnInterval = 1.0f;
    static constexpr float kCrossTime = 2.5f;
    static constexpr float kOffScreen = 50;
    static constexpr float kBallBoxInset = 2;      // px on every side of the ball's hit box
    static constexpr float kGameOverDelay = 0.8f;
    static constexpr int kObstacleZOrder = 33;
    static constexpr int kBurstZOrder = 10;
    static constexpr const char* kBurst = "img/challenge/move/crystalBom.plist";

    // In the release pool; null when the creation step fails.
    static CWeiBu* create();
    CWeiBu();
    ~CWeiBu() override;

    void onEnter() override;
    void onExit() override;
    bool TouchBegin(engine::Touch* touch, engine::Event* event) override;
    void TouchMoved(engine::Touch* touch, engine::Event* event) override;

    void createBall(float dt);
    void checkCllosion(float dt);
    void onBallMoveEnd();
    void doRemoveBall(engine::Node* node);
    void onGameOver(float dt);

    // The centre of the cell on the screen.
    engine::Vec2 cellCentre(int column, int row) const;

    int getScore() const { return m_score; }
    bool getIsMoving() const { return m_isMoving; }
    int getBallColumn() const { return m_ballColumn; }
    int getBallRow() const { return m_ballRow; }
    engine::Sprite* getBall() const { return m_ball; }
    engine::Sprite* getCrystal() const { return m_crystal; }
    engine::Sprite* getBoard() const { return m_board; }
    engine::Sprite* getTipBackground() const { return m_tipBg; }
    const engine::RefVector<engine::Sprite*>& getObstacles() const { return m_obstacles; }

private:
    void placeCrystal(int column, int row);
    void burst(const engine::Vec2& at, const engine::Color3B* color);

    zemUILabel* m_scoreLabel = nullptr;        // a child
    engine::Sprite* m_tipBg = nullptr;         // shown until the first touch; a child
    engine::Sprite* m_tipText = nullptr;       // a child of the tip background
    int m_score = 0;                           // crystals picked up in this run
    engine::Sprite* m_crystal = nullptr;       // a child
    engine::Sprite* m_ball = nullptr;          // a child
    int m_cellWidth = 0;                       // the board's width / 3, truncated
    int m_cellHeight = 0;                      // the board's height / 3, truncated
    engine::Sprite* m_board = nullptr;         // the 3 x 3 board, a child
    int m_ballColumn = 1;                      // 0-2, 0 the left column
    int m_ballRow = 1;                         // 0-2, 0 the bottom row
    bool m_isMoving = false;                   // the ball slides from one cell to the next
    engine::Color3B m_ballBurstColor{252, 143, 64};
    engine::Color3B m_obstacleBurstColor{8, 176, 255};
    engine::RefVector<engine::Sprite*> m_obstacles; // on the screen, in the order made; children of the scene
    // Set at the hit: in the 0.8 s before the hand-off the hidden ball takes no more swipes,
    // so it cannot pick up a crystal after the run has been lost.
    bool m_isOver = false;
};
