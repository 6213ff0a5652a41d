#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns a node to an angle (degrees, clockwise) the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endAngle = 0.0f;    // degrees
    float _startAngle = 0.0f;  // degrees, the node's angle brought into -360..360
    float _diffAngle = 0.0f;   // degrees, -180..180
};

} // namespace engine
