#pragma once

#include "LittleGames/physics/CrossingCar.h"
#include "engine/scene/Node.h"

// One lane of a road, window-wide and 85 points high, with the one car that drives across it
// and comes back in at the other edge.
class CrossingRoadLine : public engine::Node {
public:
    static constexpr float HEIGHT = 85.0f;  // points
    static constexpr float CAR_Y = 42.0f;   // points

    // Null when the lane's car cannot be made.
    static CrossingRoadLine* create(const CrossingCarType& type);
    bool init() override;

    virtual float getMoveSpeed() const { return m_moveSpeed; }
    virtual void setMoveSpeed(float speed) { m_moveSpeed = speed; }
    virtual bool getIsToRight() const { return m_isToRight; }
    virtual void setIsToRight(bool toRight) { m_isToRight = toRight; }
    virtual CrossingCarType getCarType() const { return m_carType; }
    virtual void setCarType(CrossingCarType type) { m_carType = type; }

    void updateOne(float dt);
    CrossingCar* getCar() const { return m_car; }

private:
    float m_moveSpeed = 0.0f;   // points per second
    bool m_isToRight = false;   // the car drives toward larger x
    CrossingCarType m_carType = CrossingCarType_0;
    CrossingCar* m_car = nullptr; // a child
};
