#pragma once

#include "common/CSceneEx.h"
#include "engine/base/RefVector.h"
#include "engine/math/Size.h"

namespace engine {
class Sprite;
}
class CBallTable;
class zemUILabel;
class zemUIProgressBar;

// Rotating rings: three concentric rings of balls turn around the centre, each the other way
// from its neighbour. A tap on the odd ball of the outer ring scores and moves the rings
// outward; any other ball of it costs time. The time bar drains from the first tap on, and the
// run ends when it is down to 5.
class CRotationBall : public CSceneEx {
public:
    static constexpr int kPlayKind = 12;
    static constexpr int kBallCount = 6;
    static constexpr int kRingCount = 3;
    static constexpr float kTurnTimeStart = 5.0f;   // seconds per turn of a ring
    static constexpr float kTurnTimeStep = 0.05f;   // shorter for each new ring
    static constexpr float kTurnTimeMin = 1.2f;
    static constexpr float kTimeTick = 0.1f;        // seconds between two ticks of the bar
    static constexpr float kDrainPerSecond = 10.0f;
    static constexpr float kTimeOutLevel = 5.0f;    // the bar at this or less on a tick ends the run
    static constexpr float kRightBonus = 10.0f;
    static constexpr float kErrorCost = 25.0f;
    static constexpr float kGameOverDelay = 1.0f;
    static constexpr const char* kSheet = "img/challenge/rotation/rotation.plist";

    // In the release pool; null when init fails.
    static CRotationBall* create();
    CRotationBall();
    ~CRotationBall() override;

    void onEnter() override;
    void onExit() override;

    void initGame();
    void onRight();
    void onError();
    void updateTime(float dt);
    void addNewBall();
    void doScreenShake();
    void doGameOver(float dt);

    int getScore() const { return m_score; }
    float getTurnTime() const { return m_turnTime; }
    const engine::RefVector<CBallTable*>& getRings() const { return m_rings; }
    zemUIProgressBar* getTimeBar() const { return m_timeBar; }
    engine::Sprite* getTipBackground() const { return m_tipBg; }
    // How far the outer ring's balls reach from the centre, on the screen.
    float getOuterReach() const;

private:
    CBallTable* makeRing(float scale);
    float tipHeight(const engine::Size& win) const;
    void startClock();
    void handCallsTo(CBallTable* ring);
    void endCalls();

    int m_ballCount = kBallCount;                // balls of one ring
    engine::RefVector<CBallTable*> m_rings;      // front the outer ring, back the inner; children of the scene
    float m_turnTime = kTurnTimeStart;           // seconds for one turn of a ring made from now on
    float m_ringScales[kRingCount] = {1.2f, 0.6f, 0.2f}; // outer, middle, inner
    zemUIProgressBar* m_timeBar = nullptr;       // 0-100, a child
    zemUILabel* m_scoreLabel = nullptr;          // a child
    int m_score = 0;                             // right taps of this run
    engine::Sprite* m_tipBg = nullptr;           // shown until the first tap; a child
    engine::Sprite* m_tipText = nullptr;         // a child of the tip background
    bool m_direction = false;                    // the turn of the next ring made: set -360 degrees, clear +360
};
