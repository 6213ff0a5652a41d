#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests never need a display or a sound card; a caller may still choose real drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
