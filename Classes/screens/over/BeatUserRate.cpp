#include "screens/over/BeatUserRate.h"

#include <cmath>

namespace {
constexpr double kBeatsAll = 0.9999;
}

double beatUserRate(int worldRecord, int playerValue, bool lowerIsBetter)
{
    if (playerValue <= 0 || worldRecord <= 0)
        return 0.0;
    const double world = worldRecord;
    const double player = playerValue;
    if (lowerIsBetter) {
        if (player > world)
            return std::pow(std::log(world) / std::log(player), 3.0);
        return kBeatsAll;
    }
    // A world record of 1 has a zero logarithm; a player below it is impossible with integers.
    if (player < world)
        return std::pow(std::log(player) / std::log(world), 2.0);
    return kBeatsAll;
}
