// Where the settings file is on a Linux desktop: in the XDG config folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/settings_file.h"
#include "support/test_support.h"

namespace {

TEST(SettingsFilePlace, TheFileIsInTheXdgConfigFolder)
{
    ScopedEnvironment config{"XDG_CONFIG_HOME", "/config/of/the/player"};
    EXPECT_EQ(SettingsFilePath(), "/config/of/the/player/corvanel/settings.ini");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsFilePath(), TestHomeFolder() + "/.config/corvanel/settings.ini");
}

} // namespace
