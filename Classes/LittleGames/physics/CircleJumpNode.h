#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

// One ring of ring jump: the front half (a child), the back half (drawn by the game layer
// under the ball at the ring's place), two hidden rim circles that end the run and a hidden
// sensor between them that scores. Its content size is the front image's.
class CircleJumpNode : public engine::Node {
public:
    static constexpr const char* FRONT_IMAGE = "img/challenge/circle/obstacle_front.png";
    static constexpr const char* BACK_IMAGE = "img/challenge/circle/obstacle_bg.png";
    static constexpr float RIM_SIZE = 38.0f;       // points, square
    static constexpr float TOP_RIM_Y = 0.793f;     // of the ring's height
    static constexpr float BOTTOM_RIM_Y = 0.207f;
    static constexpr float SENSOR_X = 0.587f;      // of the ring's width
    static constexpr float SENSOR_WIDTH = 2.0f;    // points
    static constexpr float SENSOR_HEIGHT = 385.0f; // points
    static constexpr float MOVE_RANGE = 60.0f;     // points either way of the height on entering

    static CircleJumpNode* create(bool isVerticalMoving);
    bool init() override;
    void onEnter() override;

    virtual bool getIsMovingUp() const { return m_isMovingUp; }
    virtual void setIsMovingUp(bool up) { m_isMovingUp = up; }
    virtual bool getIsVerticalMoving() const { return m_isVerticalMoving; }
    virtual void setIsVerticalMoving(bool moving) { m_isVerticalMoving = moving; }
    virtual engine::Sprite* getAssociatedBackedSprite() const { return m_backedSprite.get(); }
    virtual void setAssociatedBackedSprite(engine::Sprite* sprite) { m_backedSprite.reset(sprite); }
    virtual bool getIsPassed() const { return m_isPassed; }
    virtual void setIsPassed(bool passed) { m_isPassed = passed; }

    // One step of a ring that moves up and down: it turns at its limits (after overshooting
    // by at most this step).
    void changePosY(float dy);

    float getUpperLimit() const { return m_upperLimit; }
    float getLowerLimit() const { return m_lowerLimit; }

private:
    engine::Node* addHiddenSlab(const engine::Size& size, const engine::Vec2& position, int zOrder);

    bool m_isMovingUp = false;
    bool m_isVerticalMoving = false;
    // Held here as well as by the layer, so the ring never points at a freed back half.
    engine::RefPtr<engine::Sprite> m_backedSprite;
    bool m_isPassed = false;
    float m_upperLimit = 0.0f; // y on entering the stage + 60
    float m_lowerLimit = 0.0f; // y on entering the stage - 60
};
