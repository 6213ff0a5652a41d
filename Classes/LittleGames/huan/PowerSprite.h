#pragma once

#include "LittleGames/huan/RingItem.h"

// The ring-growth pickup: taken on the runner's side, it grows the runner's ring one step.
class PowerSprite : public RingItem {
public:
    static constexpr const char* kFrameName = "youxijiemian_2.png";

    CREATE_FUNC(PowerSprite);

    PowerSprite() : RingItem(kFrameName) {}
};
