#pragma once

#include "engine/math/Vec2.h"

// The circle a CircleAction runs on and its direction of travel.
struct CircleConfig {
    engine::Vec2 center;       // in the moved node's parent coordinates
    float radius = 0.0f;       // points
    float startRadian = 0.0f;  // where every lap starts, anticlockwise from +x
    float correctAngel = 0.0f; // degrees added to the node's angle before it becomes its rotation
    bool isClockwise = false;  // true: the angle decreases
    bool isRepeat = false;     // true: a new lap starts as soon as one ends

    CircleConfig() = default;
    CircleConfig(const engine::Vec2& center, float radius, float startRadian, float correctAngel,
                 bool isClockwise, bool isRepeat)
        : center(center), radius(radius), startRadian(startRadian), correctAngel(correctAngel),
          isClockwise(isClockwise), isRepeat(isRepeat)
    {
    }
};
