#pragma once

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

// One row of swing: two bars across the window with a 300-point gap between them, and a
// hidden sensor above the gap that the ball meets just after passing through. From the
// sixteenth row on, one row in four slides its bars 80 points either way.
class SwingObstacleNode : public engine::Node {
public:
    static constexpr const char* BAR_IMAGE = "flysky/obstacle_one.png";
    static constexpr float GAP = 300.0f;               // points
    static constexpr int ROWS_WITH_MIDDLE_GAP = 3;
    static constexpr float GAP_LOWEST = 0.3f;          // of the window width, the gap centre's range
    static constexpr float GAP_HIGHEST = 0.7f;
    static constexpr float SENSOR_WIDTH = 300.0f;      // points
    static constexpr float SENSOR_HEIGHT = 2.0f;
    static constexpr float SENSOR_ABOVE = 68.0f;       // points above the row's height
    static constexpr int FIRST_SLIDING_INDEX = 16;
    static constexpr float SLIDE_RANGE = 80.0f;        // points either way of the left bar's start
    static constexpr float SLIDE_SPEED = 200.0f;       // points per second

    static SwingObstacleNode* create(int index);
    bool init() override;

    virtual bool getIsPassed() const { return m_isPassed; }
    virtual void setIsPassed(bool passed) { m_isPassed = passed; }
    virtual float getCenterPosX() const { return m_centerPosX; }
    virtual void setCenterPosX(float x) { m_centerPosX = x; }
    virtual int getIndex() const { return m_index; }
    virtual void setIndex(int index) { m_index = index; }
    virtual bool getIsMoving() const { return m_isMoving; }
    virtual void setIsMoving(bool moving) { m_isMoving = moving; }
    virtual bool getIsMovingLeft() const { return m_isMovingLeft; }
    virtual void setIsMovingLeft(bool flag) { m_isMovingLeft = flag; }

    void initView();
    // A sliding row's step: both bars move, turning where the left bar reaches its bounds.
    void updateOne(float dt);

    engine::Sprite* getLeftBar() const { return m_leftBar; }
    engine::Sprite* getRightBar() const { return m_rightBar; }
    float getSlideMin() const { return m_slideMin; }
    float getSlideMax() const { return m_slideMax; }

private:
    engine::Sprite* addBar(float x, float scaleX);

    bool m_isPassed = false;
    float m_centerPosX = 0.0f;    // the gap's centre, points
    int m_index = 0;              // counted from 1 in a run
    bool m_isMoving = false;      // the bars slide to and fro
    // While set the bars slide toward larger x, else toward smaller x.
    bool m_isMovingLeft = false;
    engine::Sprite* m_leftBar = nullptr;  // a child
    engine::Sprite* m_rightBar = nullptr; // a child
    float m_slideMin = 0.0f;      // bounds of the left bar's x; rows from index 16 only
    float m_slideMax = 0.0f;
};
