#pragma once

#include "engine/nodes/Sprite.h"

// The five kinds of car; the kind picks the picture and the speed factor.
enum CrossingCarType {
    CrossingCarType_0 = 0,
    CrossingCarType_1,
    CrossingCarType_2,
    CrossingCarType_3,
    CrossingCarType_4,
    CrossingCarType_Count,
};

// One car of the road crossing, with a box body of its picture's size that reports the ball.
class CrossingCar : public engine::Sprite {
public:
    static constexpr const char* IMAGE_FORMAT = "img/challenge/crossing/car%d.png";

    // Null, with a log line, when the car's picture does not load.
    static CrossingCar* create(const CrossingCarType& type);
    // The creation step: the picture of the car's kind and its body. Not init(), which the
    // sprite's own file loading calls back.
    bool initWithCarType();

    virtual CrossingCarType getCarType() const { return m_carType; }
    virtual void setCarType(CrossingCarType type) { m_carType = type; }

    // The picture of a kind; kinds outside 0 to 4 take the first.
    static std::string imageOf(CrossingCarType type);

private:
    CrossingCarType m_carType = CrossingCarType_0;
};
