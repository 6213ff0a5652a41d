#pragma once

#include "LittleGames/physics/OneTapPhysicsLayer.h"

namespace engine {
class Scene;
}
class CircleJumpNode;

// Ring jump: rings scroll in from the right and the ball must be thrown through each. A ring
// flown through scores 1, a ring passed outside costs 5 (so the score may fall below zero);
// every ring passed speeds the scroll up by 5 points per second, and once five are passed
// about half of the new rings move up and down.
class CircleJumpScene : public OneTapPhysicsLayer {
public:
    static constexpr float VERTICAL_SPEED = 250.0f;      // points per second
    static constexpr float SPAWN_SPACING = 0.65f;        // of the window width
    static constexpr float SPAWN_X = 1.5f;               // of the window width
    static constexpr float BAND_TOP = 0.7f;              // of the window height
    static constexpr float BAND_BOTTOM = 0.3f;
    static constexpr int RINGS_BEFORE_RANDOM_HEIGHT = 3;
    static constexpr int RINGS_BEFORE_MOVING = 5;
    static constexpr float SPEED_UP_PER_RING = 5.0f;     // points per second
    static constexpr int PENALTY = 5;
    static constexpr float SENSOR_LINE = 0.087f;         // of the ring's width, right of its centre
    static constexpr int BACK_Z_ORDER = 0;
    static constexpr int RING_Z_ORDER = 2;

    static engine::Scene* createPhysicsScene();
    CREATE_FUNC(CircleJumpScene)
    CircleJumpScene();

    virtual float getVerticalSpeed() const { return m_verticalSpeed; }
    virtual void setVerticalSpeed(float speed) { m_verticalSpeed = speed; }

    void onEnter() override;
    void onExit() override;
    void updateOne(float dt) override;
    void passCircle(CircleJumpNode* ring, bool bonus);

    int getRingsPassed() const { return m_ringsPassed; }

protected:
    void onSensorReached(engine::Node* obstacle) override;

private:
    void spawnRing();

    float m_verticalSpeed = VERTICAL_SPEED; // points per second, of the rings that move
    float m_bandTop = 0.0f;                 // highest random ring centre, points
    float m_bandBottom = 0.0f;              // lowest random ring centre, points
    int m_ringsPassed = 0;                  // scored either way
};
