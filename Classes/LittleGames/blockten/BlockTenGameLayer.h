#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}
class ChallengeModel;
class GameBoard;
class TouchBoard;

// The block puzzle's screen: a white backdrop, the board, the tray of pieces under it, the
// score and a back button. It keeps the score, saves a new best at once, warns when dealt
// pieces do not fit, and ends the game: dim, wait, the paced interstitial, then the results.
class BlockTenGameLayer : public engine::Layer {
public:
    static constexpr float kBoardSide = 647.0f;    // px of the board's frame
    static constexpr float kTrayHeight = 0.2f;     // of the window
    static constexpr float kTrayRaise = 0.05f;     // of the window, the tray's bottom edge
    static constexpr int kBackdropZOrder = 0;
    static constexpr int kBoardZOrder = 1;
    static constexpr int kScoreZOrder = 10;
    static constexpr int kBackZOrder = 11;
    static constexpr int kTrayZOrder = 101;
    static constexpr int kWarningZOrder = 101;
    static constexpr int kDimZOrder = 1000;
    static constexpr float kWarningDuration = 1.0f;
    static constexpr float kGameOverDelay = 2.0f;

    static BlockTenGameLayer* create();

    bool init() override;
    void initData();
    void initView();
    // The board shows its lit frame, 647 x 647.
    void setLightModule();
    // Adds the points, shows the score and saves it when it beats the stored best.
    void addScore(int points);
    void warnCannotPlace();
    void gameOver();
    void onDelayGameOver(float dt);
    void showDoubleScoreTip(const std::string& key);

    virtual ChallengeModel* getChallenge() const { return m_challenge; }
    virtual void setChallenge(ChallengeModel* challenge) { m_challenge = challenge; }
    virtual int getScore() const { return m_score; }
    virtual void setScore(int score) { m_score = score; }
    virtual GameBoard* getGameBoard() const { return m_gameBoard; }
    virtual void setGameBoard(GameBoard* board) { m_gameBoard = board; }
    virtual TouchBoard* getTouchBoard() const { return m_touchBoard; }
    virtual void setTouchBoard(TouchBoard* tray) { m_touchBoard = tray; }

    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    bool isGameOver() const { return m_isGameOver; }

private:
    void leave();

    engine::Label* m_scoreLabel = nullptr;  // character-map digits
    ChallengeModel* m_challenge = nullptr;  // the challenge being played, or none; not owned
    int m_score = 0;                        // points of this game
    GameBoard* m_gameBoard = nullptr;       // child
    TouchBoard* m_touchBoard = nullptr;     // child
    bool m_isGameOver = false;              // the screen is dimmed and frozen
};
