#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Skews a node to angles (degrees) over the duration.
class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);

    SkewTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _endSkewX = 0.0f;  // degrees
    float _endSkewY = 0.0f;
    float _startSkewX = 0.0f;
    float _startSkewY = 0.0f;
};

// Skews a node by angles (degrees) from where it is when it starts.
class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaSkewX, float deltaSkewY);

    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    float _deltaSkewX = 0.0f;  // degrees; the end angles are worked out at the start
    float _deltaSkewY = 0.0f;
};

} // namespace engine
