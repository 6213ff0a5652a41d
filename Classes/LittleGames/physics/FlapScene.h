#pragma once

#include "LittleGames/physics/OneTapPhysicsLayer.h"

namespace engine {
class Scene;
}
class FlapObstacleNode;

// Flap through pipes: pairs of bars with a 300-point gap scroll in from the right. Flying
// through a gap scores 1 and speeds the scroll up by 5 points per second; a bar or the ground
// ends the run. From a score of 4 on, about half of the new pairs move up and down.
class FlapScene : public OneTapPhysicsLayer {
public:
    static constexpr float SPAWN_SPACING = 0.65f;    // of the window width
    static constexpr int SCORE_BEFORE_MOVING = 4;
    static constexpr float SPEED_UP_PER_PAIR = 5.0f; // points per second
    static constexpr int PAIR_Z_ORDER = 2;
    static constexpr int BALL_Z_ORDER = 10;

    static engine::Scene* createPhysicsScene();
    CREATE_FUNC(FlapScene)
    FlapScene();

    void updateOne(float dt) override;
    void passCircle(FlapObstacleNode* pair, bool bonus);

protected:
    void onSensorReached(engine::Node* obstacle) override;
    int ballZOrder() const override { return BALL_Z_ORDER; }

private:
    void spawnPair();
};
