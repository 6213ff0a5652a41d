#pragma once

#include "common/CSceneEx.h"

namespace engine {
class Label;
class Node;
class Sprite;
}
class CColorMoveView;

// The scene base of the stick bridge: a full-screen background, a container for the game's
// own nodes, a score field with a small score display, and a fixed life cycle: the game is
// (re)built by onRestart each time the scene's entering transition has finished, and the
// container is emptied when the scene leaves the stage. It also carries the skeleton of a
// colour-row game, which the stick bridge replaces.
class CGameBase : public CSceneEx {
public:
    static constexpr int kScoreZ = 100;
    static constexpr float kScorePlateScale = 1.5f;
    static constexpr float kLostDelay = 0.5f;
    static constexpr float kWonDelay = 0.25f;
    static constexpr float kSplashDuration = 1.5f;
    static constexpr unsigned kSplashTimes = 8;

    ~CGameBase() override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onkeyBack() override;

    virtual void onFaild(float dt) = 0;
    virtual void onGameFinished(float dt) = 0;
    // Builds or rebuilds the game; this version starts the colour-row skeleton.
    virtual void onRestart();
    virtual void _doGameOver(bool won);
    virtual void onBlockTouch();
    virtual void onBlockCycleFinished();
    virtual void onCycleBlock();
    void _onReturnBtn() {}

    engine::Sprite* getBackground() const { return m_background; }
    engine::Node* getContainer() const { return m_container; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    int getScore() const { return m_score; }
    bool getIsOver() const { return m_isOver; }
    CColorMoveView* getMoveView() const { return m_moveView; }

protected:
    CGameBase();

    int m_columns = 4;            // of the colour rows
    int m_rows = 4;               // visible colour rows
    float m_speed = 600.0f;       // colour rows, points per second
    engine::Sprite* m_background = nullptr; // anchor (0, 0), invisible until given an image
    engine::Node* m_container = nullptr;    // the game's own nodes; emptied on leaving the stage
    int m_score = 0;
    bool m_isOver = false;        // the colour-row game has ended
    CColorMoveView* m_moveView = nullptr;   // the colour rows of the skeleton; not owned
    engine::Label* m_scoreLabel = nullptr;  // a child of the score plate
    engine::Sprite* m_startMarker = nullptr; // the skeleton's start hint over the first target
};
