#pragma once

#include <string>

#include "common/CSceneEx.h"
#include "engine/base/RefVector.h"

namespace engine {
class Event;
class Label;
class LayerColor;
class Ref;
class Sprite;
class Touch;
}
class zemUIProgressBar;

// The stair climber: a ball on a winding stair of eight columns. Three buttons jump it one row
// up and one column left, straight up or one column right; a jump onto the next step scores.
// From the first right jump the stair slides down one row at a shrinking interval; from fifty
// points water drops fall. A jump into the air, a ball carried below the board or a drop that
// meets it ends the run, and the score goes to the challenge results.
class jieti : public CSceneEx {
public:
    static constexpr int kPlayKind = 10;
    static constexpr int kColumns = 8;
    static constexpr float kStepGap = 72.0f;     // between columns and between rows
    static constexpr float kEdge = 252.0f;       // the outer columns' offset from the board's centre line
    static constexpr float kFirstStepBelow = 396.0f;
    static constexpr int kStartSteps = 11;
    static constexpr float kStartInterval = 0.8f; // seconds between slides
    static constexpr float kMinInterval = 0.4f;
    static constexpr float kIntervalStep = 0.02f;
    static constexpr int kDropScore = 50;         // drops fall from this score on
    static constexpr float kDropInterval = 5.0f;
    static constexpr float kMaxDropFall = 4.0f;
    static constexpr float kBottomLineHeight = 376.0f;
    // The countdown that nothing starts: a tick takes 0.1 s off and 0.33 points off the bar,
    // and the time is out below 0.15 s.
    static constexpr float kTimeTick = 0.1f;
    static constexpr float kBarTick = 0.33f;
    static constexpr float kTimeOutBelow = 0.15f;
    static constexpr float kTimeOutStay = 3.0f;
    enum Direction { LEFT = 0, UP = 1, RIGHT = 2 };

    static jieti* create();

    ~jieti() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    void setModeString(const std::string& mode) { m_modeString = mode; }
    const std::string& getModeString() const { return m_modeString; }

    // The three buttons.
    void onLeftBtn(engine::Ref* sender);
    void onUpBtn(engine::Ref* sender);
    void onRightBtn(engine::Ref* sender);

    void zidongMove();
    void updateTimeOne(float elapsed);
    void zidongHualuo(float duration);
    void updatePengzhuang(float dt);
    void updateshuiDi(float dt);
    void timeOver();
    void GameOver();

    // The countdown version of the game and an older judge of a press. Nothing starts the
    // countdown (no bar or time label is ever made) and nothing calls the judge; the touch
    // handlers are never registered.
    void updateTime(float dt);
    // The countdown's time as "mm:ss:hh"; with jitter the hundredths move by up to one.
    std::string getDisplayStr(bool jitter) const;
    void jiance();
    void moveTizi();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    // The column of a board x (truncated toward zero, so it may be off the stair).
    int columnOf(float x) const;

    // Read by tests.
    int getScore() const { return m_score; }
    bool getIsRunning() const { return m_isRunning; }
    int getBallColumn() const { return m_ballColumn; }
    int getNextColumn() const { return m_nextColumn; }
    float getSlideInterval() const { return m_slideInterval; }
    int getLastDirection() const { return m_lastDirection; }
    engine::Sprite* getBoard() const { return m_board; }
    engine::Sprite* getBall() const { return m_ball; }
    engine::Sprite* getDrop() const { return m_drop; }
    engine::LayerColor* getBottomLine() const { return m_bottomLine; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    const engine::RefVector<engine::Sprite*>& getSteps() const { return m_steps; }
    const engine::RefVector<engine::Sprite*>& getStepImages() const { return m_stepImages; }
    float getTimeLeft() const { return m_timeLeft; }
    void setTimeLeft(float seconds) { m_timeLeft = seconds; }

private:
    jieti() = default;

    void press(Direction direction);
    // The next step's position above p by a direction draw: the stair never leaves its columns.
    engine::Vec2 nextStepPosition(const engine::Vec2& p) const;
    void addStep(const engine::Vec2& position);
    engine::Sprite* placeBall(engine::Sprite* step);
    void addOverlay();
    void startSlides();
    void stopChecks();
    void showScore();
    // The ball has left the first step: it goes, and the next jump aims at the new second step.
    void leaveFirstStep();
    void removePicturesBelowBoard();

    std::string m_modeString;           // stored only
    engine::LayerColor* m_bottomLine = nullptr; // its lower edge is the line below which the ball is lost
    int m_score = 0;                    // right jumps
    bool m_isRunning = false;           // false from the moment any end is detected
    engine::Sprite* m_board = nullptr;  // parent of the stair, the buttons and the drop
    engine::Sprite* m_ball = nullptr;   // a child of the step it stands on
    engine::Sprite* m_drop = nullptr;   // null until the first drop, then reused
    engine::RefVector<engine::Sprite*> m_steps;      // invisible step nodes; [0] under the ball, [1] the target
    engine::RefVector<engine::Sprite*> m_stepImages; // the visible pictures, lowest first
    engine::Label* m_scoreLabel = nullptr;
    int m_ballColumn = 0;               // the column the ball aims at
    int m_nextColumn = 0;               // the column of m_steps[1]
    float m_slideInterval = kStartInterval; // seconds, down to 0.4
    int m_lastDirection = LEFT;         // of the last press
    zemUIProgressBar* m_progressBar = nullptr; // the countdown's bar; never made
    engine::Label* m_timeLabel = nullptr;      // the countdown's time; never made
    float m_timeLeft = 0;               // seconds left on the countdown
};
