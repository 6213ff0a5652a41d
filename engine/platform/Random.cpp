#include "engine/platform/Random.h"

#include <cmath>
#include <cstdlib>

namespace engine {

void Random::seed(long seed) { ::srand48(seed); }

long Random::randomInt() { return ::lrand48(); }

int Random::randomInt(int min, int max)
{
    if (min > max) {
        int swap = min;
        min = max;
        max = swap;
    }
    // Scaling a uniform real keeps the low, weakly random bits of the generator out of the result.
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    const double offset = std::floor(::drand48() * span);
    return static_cast<int>(static_cast<double>(min) + offset);
}

double Random::random0To1() { return ::drand48(); }

double Random::randomReal(double min, double max) { return min + (max - min) * ::drand48(); }

} // namespace engine
