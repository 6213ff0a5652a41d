#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns a node by an angle (degrees, clockwise) from wherever it is when it starts.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _deltaAngle = 0.0f;  // degrees
    float _startAngle = 0.0f;  // degrees
};

} // namespace engine
