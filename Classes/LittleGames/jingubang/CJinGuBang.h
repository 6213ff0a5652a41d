#pragma once

#include "LittleGames/jingubang/CGameBase.h"

namespace engine {
class Event;
class Label;
class LayerColor;
class Sprite;
class Touch;
}

// The stick bridge: while the player holds a touch a stick grows up from the edge of the
// ball's platform; released, it falls to the right. A tip on the next platform carries the
// ball across for a point and the scene slides on; a stick too short or too long drops the
// ball and ends the run. Every restart counts a play.
class CJinGuBang : public CGameBase {
public:
    static constexpr int kPlayKind = 4;
    static constexpr float kPlatformHeight = 0.375f; // of the window height
    static constexpr float kGrowSpeed = 400.0f;      // stick points per second
    static constexpr float kFallTime = 0.25f;
    static constexpr float kCrossTime = 0.5f;
    static constexpr float kSlideTime = 0.2f;
    static constexpr float kArriveTime = 0.1f;
    static constexpr float kDropTurnTime = 0.17f;
    static constexpr float kDropTime = 0.2f;
    static constexpr float kResultsDelay = 1.0f;
    static constexpr float kBallInset = 4.0f;        // between the ball and a platform's right edge
    static constexpr float kNextPlatformX = 240.0f;
    static constexpr int kBigScoreZ = 10;

    static CJinGuBang* create();

    ~CJinGuBang() override;
    void onEnter() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    bool TouchBegin(engine::Touch* touch, engine::Event* event) override;
    void TouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onFaild(float dt) override;
    void onGameFinished(float dt) override;
    void onRestart() override;

    void _changeBangLength(float dt);
    void _onBangRotateEnd();
    void _onBallMoveEnd();
    void _updateRoundEnd();
    void _onGameRoundEnd();
    void _onFaild();

    // Read by tests.
    engine::LayerColor* getPlatform() const { return m_platform; }
    engine::LayerColor* getNextPlatform() const { return m_nextPlatform; }
    engine::LayerColor* getStick() const { return m_stick; }
    engine::Sprite* getBall() const { return m_ball; }
    engine::Sprite* getTip() const { return m_tip; }
    bool getCanTouch() const { return m_canTouch; }
    float getStep() const { return m_step; }
    engine::Label* getBigScoreLabel() const { return m_bigScoreLabel; }
    // The x of a platform's right edge.
    static float rightOf(const engine::LayerColor* platform);

private:
    CJinGuBang();

    engine::LayerColor* m_platform = nullptr;     // the ball stands on it
    engine::LayerColor* m_nextPlatform = nullptr; // the one to reach
    engine::LayerColor* m_stick = nullptr;        // black, 2 wide
    engine::Sprite* m_ball = nullptr;
    bool m_canTouch = false;                      // a new stick may start
    engine::Sprite* m_tip = nullptr;              // the hint, until the first touch
    float m_step = 0.0f;                          // the ball's last horizontal move, points
    engine::Label* m_bigScoreLabel = nullptr;     // this game's score display, a child of the scene
};
