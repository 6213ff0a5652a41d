#pragma once

#include <string>

#include "common/CSceneEx.h"
#include "engine/base/RefVector.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Event;
class Label;
class LayerColor;
class Node;
class Scale9Sprite;
class Sprite;
class Touch;
}
class zemUIProgressBar;

// The pin shooter: a turning disc carries pins; each tap shoots the front pin of a queue of
// four up to the disc's lowest point. A pin whose head lands too near another head ends the
// run; otherwise it sticks and scores. In the timed mode a bar drains in five seconds and
// every stuck pin refills it. The score, the pins stuck, goes to the challenge results.
class Dian : public CSceneEx {
public:
    static constexpr const char* kModeKey = "chuji";
    static constexpr int kModeHidden = 1;  // the bar is invisible and time never ends the run
    static constexpr int kModeTimed = 2;   // the launcher's: the run ends when the clock runs out
    static constexpr int kPlayKind = 6;
    static constexpr int kQueueLength = 4;
    static constexpr int kStartPins = 8;
    static constexpr float kTick = 0.1f;          // both timers, seconds
    static constexpr float kStartPeriod = 5.0f;   // one turn of the disc, seconds
    static constexpr float kFullTime = 6.0f;      // the clock's ceiling, seconds
    static constexpr float kTimeBonus = 2.0f;     // seconds a stuck pin adds
    static constexpr float kBarBonus = 40.0f;     // per cent a stuck pin adds in the timed mode
    static constexpr float kBarDrain = 2.0f;      // per cent a tick takes
    static constexpr float kShotTime = 0.1f;
    static constexpr float kQueueGap = 50.0f;     // between queue slots
    static constexpr float kDiscRise = 108.0f;    // disc centre above the window centre
    static constexpr float kShaftLength = 200.0f; // before the layout scale
    static constexpr float kShaftWidth = 4.0f;    // before the layout scale
    static constexpr int kRotateTag = 0x5107;     // the endless turn of a shaft
    static constexpr int kDiscZ = 100;
    static constexpr int kFailPinZ = 99;
    static constexpr int kOverlayZ = 1000;
    static const engine::Color3B kDiscColor;   // disc and starting heads
    static const engine::Color3B kStartShaftColor;

    static Dian* create();

    ~Dian() override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

    void setModeString(const std::string& mode) { m_modeString = mode; }
    const std::string& getModeString() const { return m_modeString; }

    // The four pin colours by index; any index past 2 gives the green.
    static engine::Color3B yanse(int index);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCanceled(engine::Touch* touch, engine::Event* event);
    void updateTime(float dt);
    void updateTime01(float dt);
    void onCollisionSp(engine::Sprite* pin);
    void GameOver();
    void myDefine(engine::Node* shaft);
    void myDefine1(engine::Sprite* head);

    // Unused by the game: boxes merged over a node and all its descendants.
    engine::Rect getBoundingBoxRecursive(engine::Node* node);
    engine::Size getContentSizeRecursive(engine::Node* node);
    engine::Rect getBoundingBoxNode(engine::Node* node, float sx, float sy);

    // Read by tests.
    float getLayoutScale() const { return m_scale; }
    bool getIsStarted() const { return m_isStarted; }
    bool getIsOver() const { return m_isOver; }
    bool getUseFourColors() const { return m_useFourColors; }
    int getTimeMode() const { return m_timeMode; }
    int getScore() const { return m_score; }
    float getElapsed() const { return m_elapsed; }
    float getPeriod() const { return m_period; }
    float getTimeLeft() const { return m_timeLeft; }
    int getQueueColor(int i) const { return m_queueColors[i]; }
    zemUIProgressBar* getProgressBar() const { return m_progressBar; }
    engine::Sprite* getDisc() const { return m_disc; }
    engine::LayerColor* getGameLayer() const { return m_layer; }
    const engine::RefVector<engine::Sprite*>& getHeads() const { return m_heads; }
    const engine::RefVector<engine::Sprite*>& getQueue() const { return m_queue; }
    const engine::RefVector<engine::Node*>& getSticks() const { return m_sticks; }
    engine::Label* getScoreLabel() const { return m_scoreLabel; }
    // The front pin of the queue, the next to be shot.
    engine::Sprite* getFrontPin() const;
    // Where the disc's centre and queue slot k (1 to 4) lie.
    engine::Vec2 discCentre() const;
    engine::Vec2 slotPosition(int k) const;
    // How far a shot rises.
    float shotRise() const;

private:
    Dian() = default;

    engine::Color3B pinColor(int index) const;
    // A shaft at the disc's centre with its head at its lower end, in one colour.
    engine::Scale9Sprite* addPin(float rotation, const engine::Color3B& shaftColor, const engine::Color3B& headColor,
                           int zOrder, int number);
    engine::Sprite* addQueuedPin(int slot, int colorIndex, int number);
    engine::Sprite* makeHead(const engine::Color3B& color, int number);
    void turn(engine::Node* shaft);
    void addOverlay();
    void pauseSticks();
    void onHit(engine::Sprite* pin);
    void onStick(engine::Sprite* pin);
    void stepSpeed();
    void showScore();

    std::string m_modeString;          // stored only; handed on when the scene rebuilds itself
    float m_scale = 1.5f;              // layout scale s: 1.05 on wide screens, 1.5 on tall ones
    bool m_isArrived = false;          // the flying pin's move has ended
    bool m_isStarted = false;          // the first tap was accepted; the timers run from it
    int m_queueColors[kQueueLength] = {}; // colour index 0-3 of each queued pin, front first
    bool m_useFourColors = true;       // fixed four colours, else the block colour
    int m_timeMode = 0;                // the value under "chuji"
    bool m_isOver = false;             // a hit or the time-out ended the run
    zemUIProgressBar* m_progressBar = nullptr; // the timer bar, a child of the layer
    engine::Sprite* m_disc = nullptr;
    engine::LayerColor* m_layer = nullptr;     // white, window-sized; parent of every game node
    engine::RefVector<engine::Sprite*> m_heads;  // heads on the disc, in order of sticking
    engine::RefVector<engine::Sprite*> m_queue;  // every pin ever queued; index m_score is the front
    engine::RefVector<engine::Node*> m_sticks;  // shafts on the disc, in the order of m_heads
    float m_elapsed = 0.0f;            // seconds of play since the first tap
    float m_period = kStartPeriod;     // seconds per turn of the disc
    float m_timeLeft = kFullTime;      // the timed mode's clock, seconds, at most 6
    int m_score = 0;                   // pins stuck
    engine::Label* m_scoreLabel = nullptr; // at the disc's centre
    bool m_isTouching = false;         // from an accepted touch's begin to its end
    bool m_isFlying = false;           // a shot pin is in its 0.1 s flight; taps wait for its arrival
};
