#pragma once

#include "engine/math/Vec2.h"

// One slot of the piece tray.
struct PosInfo {
    float limitX = 0;        // px; a touch picks the first slot whose limit exceeds its x
    engine::Vec2 position;   // the slot's centre in the tray, where its piece rests
};
