#pragma once

#include "LittleGames/huan/RingItem.h"

// The invincibility pickup: taken on the runner's side, it gives the runner god mode.
class GadSprite : public RingItem {
public:
    static constexpr const char* kFrameName = "youxijiemian_5_2.png";

    CREATE_FUNC(GadSprite);

    GadSprite() : RingItem(kFrameName) {}
};
