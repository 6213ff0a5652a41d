#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Scale9Sprite;
}

// The kind of a pipe pair.
enum FlapObstacleType {
    FlapObstacleType_Standing = 0,
    FlapObstacleType_Moving = 1, // swings 80 points either way of its spawn height
};

// One pipe pair of flap through pipes: a bar from above and one from below with a 300-point
// gap, and a hidden sensor 50 points beyond their right edge that spans the gap, so the ball
// meets it only after coming through. Its content size is 50 × 0.8 of the window height.
class FlapObstacleNode : public engine::Node {
public:
    static constexpr float WIDTH = 50.0f;             // points
    static constexpr float HEIGHT = 0.8f;             // of the window height
    static constexpr float GAP = 300.0f;              // points
    static constexpr float GAP_LOWEST = 0.35f;        // of the window height, the gap centre's range
    static constexpr float GAP_HIGHEST = 0.65f;
    static constexpr float SENSOR_X = 100.0f;         // points, in the pair's space
    static constexpr float SENSOR_WIDTH = 2.0f;
    static constexpr float MOVE_RANGE = 80.0f;        // points either way
    static constexpr float MOVE_SPEED = 250.0f;       // points per second

    static FlapObstacleNode* create(int index, const FlapObstacleType& type);
    bool init() override;
    void onEnter() override;

    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }
    virtual FlapObstacleType getObstacleType() const { return m_obstacleType; }
    virtual void setObstacleType(FlapObstacleType type) { m_obstacleType = type; }
    virtual bool getIsPassed() const { return m_isPassed; }
    virtual void setIsPassed(bool passed) { m_isPassed = passed; }
    virtual float getCenterPosY() const { return m_centerPosY; }
    virtual void setCenterPosY(float y) { m_centerPosY = y; }
    virtual bool getIsClosing() const { return m_isClosing; }
    virtual void setIsClosing(bool closing) { m_isClosing = closing; }
    virtual bool getIsMovingUp() const { return m_isMovingUp; }
    virtual void setIsMovingUp(bool up) { m_isMovingUp = up; }

    void initView();
    // A moving pair's vertical step; a standing pair stays.
    void updateOne(float dt);

    engine::Scale9Sprite* getTopBar() const { return m_topBar; }
    engine::Scale9Sprite* getBottomBar() const { return m_bottomBar; }
    float getUpperLimit() const { return m_upperLimit; }
    float getLowerLimit() const { return m_lowerLimit; }

private:
    engine::Scale9Sprite* createBar(const engine::Size& size);

    int m_index = 0;                 // the score + 1 when spawned
    FlapObstacleType m_obstacleType = FlapObstacleType_Standing;
    bool m_isPassed = false;
    float m_centerPosY = 0.0f;       // the gap's centre in the pair's space, points
    bool m_isClosing = true;
    bool m_isMovingUp = true;
    float m_upperLimit = 0.0f;       // y on entering the stage + 80, moving pairs only
    float m_lowerLimit = 0.0f;       // y on entering the stage - 80
    engine::Scale9Sprite* m_topBar = nullptr;    // a child
    engine::Scale9Sprite* m_bottomBar = nullptr; // a child
};
