#include <cstdlib>

#include <gtest/gtest.h>

// The tests never open a real window or sound card: SDL must pick its dummy
// drivers before anything in the program initialises it.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
