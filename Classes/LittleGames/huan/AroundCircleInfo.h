#pragma once

#include "engine/math/Vec2.h"

// Where and how a self-driven sprite runs round a centre.
struct AroundCircleInfo {
    engine::Vec2 center;
    float radius = 0.0f;
    float startRadian = 0.0f;   // radians
    float correctAngel = 0.0f;  // degrees added to the angle for the rotation
    bool isClockwise = false;
    bool isOther = false;       // carried, not read
};
