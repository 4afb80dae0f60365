// The help names the player's folders as Linux has them, for both ways of
// running the game, and the same settings file the game reads and writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "core/settings_file.h"
#include "support/test_support.h"

namespace {

std::string Help()
{
    char program[] = "corvanel";
    char help[] = "--help";
    char* argv[] = {program, help, nullptr};
    std::FILE* out = std::tmpfile();
    CommandLine options;
    EXPECT_EQ(ReadCommandLine(2, argv, options, out, stderr), 0);
    std::rewind(out);
    std::string text;
    for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out))
        text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

// The help's lines joined into one, so that a path broken over two lines
// is still found.
std::string Joined(std::string text)
{
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return text;
}

} // namespace

TEST(HelpFolders, NameTheFoldersOfBothWaysOfRunningTheGame)
{
    const std::string help = Joined(Help());
    for (const char* said : {"The installed corvanel command plays in $XDG_DATA_HOME/corvanel (~/.local/share/corvanel)",
                             "high-score table in data/scores.sco there",
                             "The program started by itself",
                             "reads its data from the folder it is started in",
                             "--data-dir changes only where the data is read",
                             "$XDG_CONFIG_HOME/corvanel/settings.ini (~/.config/corvanel/settings.ini)",
                             "$XDG_PICTURES_DIR/Corvanel (~/Pictures/Corvanel)"})
        EXPECT_NE(help.find(said), std::string::npos) << said;
    EXPECT_EQ(help.find("APPDATA"), std::string::npos);
}

TEST(HelpFolders, TheSettingsFileIsTheOneTheGameKeeps)
{
    ScopedEnvironment config("XDG_CONFIG_HOME", "/player/config");
    const std::string help = Joined(Help());
    const std::string named = "$XDG_CONFIG_HOME/corvanel/settings.ini";
    ASSERT_NE(help.find(named), std::string::npos);
    EXPECT_EQ(SettingsFilePath(), "/player/config" + named.substr(std::string("$XDG_CONFIG_HOME").size()));
    ScopedEnvironment home("HOME", "/home/player");
    ScopedEnvironment noConfig("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(SettingsFilePath(), "/home/player/.config/corvanel/settings.ini");
}
