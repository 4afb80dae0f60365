// The help names the player's folders as Windows has them, and the same
// settings file the game reads and writes.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "core/settings_file.h"
#include "platform/user_folders.h"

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

TEST(HelpFolders, NameTheFoldersOfWindows)
{
    const std::string help = Joined(Help());
    for (const char* said : {"reads its data from the folder of corvanel.exe",
                             "%APPDATA%\\Corvanel\\scores.sco",
                             "with --data-dir it keeps the table in data\\scores.sco of the folder it is started in",
                             "%APPDATA%\\Corvanel\\settings.ini",
                             "Corvanel in your Pictures folder"})
        EXPECT_NE(help.find(said), std::string::npos) << said;
    EXPECT_EQ(help.find("XDG"), std::string::npos);
}

// Windows' paths ignore case and take either slash.
std::string AsWindowsSees(std::string path)
{
    for (char& c : path)
        c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path;
}

TEST(HelpFolders, TheSettingsFileIsTheOneTheGameKeeps)
{
    EXPECT_EQ(AsWindowsSees(SettingsFilePath()), AsWindowsSees(ConfigFolder() + "\\Corvanel\\settings.ini"));
}
