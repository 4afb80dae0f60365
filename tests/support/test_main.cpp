#include <filesystem>

#include <gtest/gtest.h>

#include "app/product.h"
#include "base/game_name.h"
#include "platform/environment.h"
#include "support/test_support.h"

int main(int argc, char** argv)
{
    // The tests never open a real window or sound card: SDL must pick its
    // dummy drivers before anything in the program initialises it.
    SetEnvironmentValue("SDL_VIDEODRIVER", "dummy");
    SetEnvironmentValue("SDL_AUDIODRIVER", "dummy");
    // Nor do they touch the player's own folders: the settings file, the
    // pictures folder and the rest are looked for in a home of their own.
    const std::string home = TestHomeFolder();
    std::filesystem::create_directories(home);
    SetEnvironmentValue("HOME", home);
    SetEnvironmentValue("XDG_CONFIG_HOME", home + "/.config");
    SetEnvironmentValue("XDG_DATA_HOME", home + "/.local/share");
    RemoveEnvironmentValue("XDG_PICTURES_DIR");
    // The game's messages and files carry its name, as main gives it.
    NameTheGame(ProductName, ProgramName);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
