#pragma once

#include <cstdint>

namespace engine {

// The engine's random numbers. They all draw from the C library's 48-bit generator
// (srand48/lrand48/drand48), the same one that game code calls directly, so one seed, by
// the game at start or by a test, fixes every draw sequence in the process.
class Random {
public:
    static void seed(long seed);
    // A non-negative integer, 0 to 2^31 - 1.
    static long randomInt();
    // From min to max, both included; min and max may come in either order.
    static int randomInt(int min, int max);
    // From 0 (included) to 1 (excluded).
    static double random0To1();
    // From min (included) to max (excluded).
    static double randomReal(double min, double max);

    // A generator for the standard algorithms (std::shuffle) that draws from the same source.
    struct Engine {
        using result_type = uint32_t;
        static constexpr result_type min() { return 0; }
        static constexpr result_type max() { return 0x7fffffffu; }
        result_type operator()() const { return static_cast<result_type>(randomInt()); }
    };
};

} // namespace engine
