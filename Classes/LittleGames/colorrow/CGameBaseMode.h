#pragma once

#include <string>

#include "common/CSceneEx.h"

namespace engine {
class Label;
class LayerColor;
class Node;
class Sprite;
}
class CColorMoveView;
class CColorRow;
class zemUILabel;

// The frame of a game mode on the colour rows: four columns of blocks scroll down, and a row
// that leaves the screen with none of its blocks touched ends the game. Its block-touch,
// after-recycling and end hooks are empty, so it keeps no score and hands on no result.
class CGameBaseMode : public CSceneEx {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 4;
    static constexpr int kSpeed = 650;          // points per second
    static constexpr float kOverDelay = 1.0f;
    static constexpr float kBackdropScale = 4.5f;
    static constexpr float kSplashDuration = 1.5f;
    static constexpr unsigned kSplashTimes = 8;

    static CGameBaseMode* create();

    bool init() override;
    void onEnter() override;

    virtual void onGameStart();
    virtual void onBlockTouch(engine::Node* row);
    virtual void onCycleBlock();
    virtual void onCycleBlockFinished();
    virtual void _doGameOver();
    virtual void doGoOoverScene(float dt);
    void _doGameOver(const std::string& effect);
    // The row whose row index is the current one, or none.
    CColorRow* getCurRow() const;

    // Read by tests.
    CColorMoveView* getMoveView() const { return m_moveView; }
    bool getIsGameOver() const { return m_isGameOver; }
    engine::Sprite* getStartHint() const { return m_startHint; }
    zemUILabel* getScoreDigits() const { return m_scoreDigits; }
    engine::LayerColor* getResultPanel() const { return m_resultPanel; }
    engine::Label* getResultScoreLabel() const { return m_resultScoreLabel; }

protected:
    CGameBaseMode() = default;

    int m_columns = kColumns;
    int m_rows = kRows;
    int m_speed = kSpeed;                     // points per second
    CColorMoveView* m_moveView = nullptr;     // the current game's rows; in the container
    int m_curRowIndex = 0;                    // from the start of a game
    engine::Label* m_messageLabel = nullptr;  // hidden
    bool m_isGameOver = false;
    engine::Sprite* m_startHint = nullptr;
    engine::Sprite* m_background = nullptr;
    zemUILabel* m_scoreDigits = nullptr;
    engine::Sprite* m_scorePlate = nullptr;
    engine::Node* m_container = nullptr;      // holds the rows
    engine::LayerColor* m_resultPanel = nullptr; // hidden
    engine::Label* m_resultTitleLabel = nullptr; // red
    engine::Label* m_resultScoreLabel = nullptr; // green
};
