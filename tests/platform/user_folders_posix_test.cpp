// The player's folders as the freedesktop.org conventions find them: the
// environment first, the home folder's usual places otherwise, and the
// pictures folder from the file xdg-user-dirs keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/user_folders.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// A home of its own for each test, with a settings folder that may hold a
// user-dirs.dirs.
class UserFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is the same for every test, so the folder is emptied first; a user-dirs.dirs
        // left by one test would otherwise answer for the next, such as the case that has no file.
        home_ = TempFolder() + "/user-folders-home";
        fs::remove_all(home_);
        fs::create_directories(home_ + "/.config");
    }
    void WriteUserDirs(const std::string& text) { std::ofstream(home_ + "/.config/user-dirs.dirs") << text; }

    std::string home_;
    // The tests change these with setenv and unsetenv and do no clean-up of their own; the members
    // live as long as one test's fixture object.
    ScopedEnvironment homeVariable_{"HOME", nullptr};
    ScopedEnvironment config_{"XDG_CONFIG_HOME", nullptr};
    ScopedEnvironment pictures_{"XDG_PICTURES_DIR", nullptr};
};

} // namespace

TEST_F(UserFolders, TheConfigFolderIsTheEnvironmentsWhenAbsoluteElseDotConfig)
{
    setenv("HOME", home_.c_str(), 1);
    EXPECT_EQ(ConfigFolder(), home_ + "/.config");
    setenv("XDG_CONFIG_HOME", "/somewhere/else", 1);
    EXPECT_EQ(ConfigFolder(), "/somewhere/else");
    // A relative folder is not to be used, the conventions say.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    EXPECT_EQ(ConfigFolder(), home_ + "/.config");
    setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(ConfigFolder(), home_ + "/.config");
}

TEST_F(UserFolders, TheDataFolderIsTheEnvironmentsWhenAbsoluteElseDotLocalShare)
{
    // The fixture does not cover this variable, so the test guards it itself.
    ScopedEnvironment data{"XDG_DATA_HOME", nullptr};
    setenv("HOME", home_.c_str(), 1);
    EXPECT_EQ(DataFolder(), home_ + "/.local/share");
    setenv("XDG_DATA_HOME", "/data/elsewhere", 1);
    EXPECT_EQ(DataFolder(), "/data/elsewhere");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(DataFolder(), home_ + "/.local/share");
}

TEST_F(UserFolders, WithoutHomeTheAccountsHomeIsUsed)
{
    unsetenv("HOME");
    // The account's home differs between machines, so only its shape is checked. Indexing an empty
    // string at 0 gives '\0', so the second check then fails without reading out of bounds.
    EXPECT_FALSE(HomeFolder().empty());
    EXPECT_EQ(HomeFolder()[0], '/');
}

struct UserDirsCase {
    const char* name;
    const char* file;     // user-dirs.dirs, or nullptr for none
    const char* variable; // $XDG_PICTURES_DIR, or nullptr
    const char* expected; // relative to the home folder when it starts without '/'; "" for the home itself
};

// TestWithParam would bring in a second ::testing::Test beside the one in UserFolders, so only the
// parameter interface is added.
class PicturesFolderCase : public UserFolders, public ::testing::WithParamInterface<UserDirsCase> {};

TEST_P(PicturesFolderCase, IsFoundAsXdgUserDirsWouldFindIt)
{
    const UserDirsCase& c = GetParam();
    setenv("HOME", home_.c_str(), 1);
    if (c.file != nullptr)
        WriteUserDirs(c.file);
    if (c.variable != nullptr)
        setenv("XDG_PICTURES_DIR", c.variable, 1);
    // Three forms: "/srv/photos" stands as it is, "" is the home folder without a trailing slash,
    // and "Bilder" becomes home_ + "/Bilder".
    const std::string expected = c.expected[0] == '/'    ? std::string(c.expected)
                                 : c.expected[0] == '\0' ? home_
                                                         : home_ + "/" + c.expected;
    EXPECT_EQ(PicturesFolder(), expected);
}

// The cases fix the order of sources: the file, then the environment, then Pictures under the home
// folder. In EscapedAndSpaced the leading blanks are skipped, \" becomes a plain quote and the
// last slash goes, leaving My "Pics". In DamagedLineIsSkipped the first line lacks its closing
// quote and the second has neither quotes nor an absolute path, so the default is used. The names
// end up in the test names, so they must be unique.
INSTANTIATE_TEST_SUITE_P(
    UserDirs, PicturesFolderCase,
    ::testing::Values(
        UserDirsCase{"NoFile", nullptr, nullptr, "Pictures"},
        UserDirsCase{"UnderHome", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n", nullptr,
                     "Bilder"},
        UserDirsCase{"Absolute", "XDG_PICTURES_DIR=\"/srv/photos\"\n", nullptr, "/srv/photos"},
        UserDirsCase{"EscapedAndSpaced", "# comment\n  XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"/\"\n", nullptr,
                     "My \"Pics\""},
        UserDirsCase{"LastLineWins", "XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=\"$HOME/Two\"\n", nullptr,
                     "Two"},
        UserDirsCase{"DamagedLineIsSkipped", "XDG_PICTURES_DIR=\"$HOME/Open\nXDG_PICTURES_DIR=relative\n", nullptr,
                     "Pictures"},
        UserDirsCase{"FileWithoutIt", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", nullptr, "Pictures"},
        UserDirsCase{"TheEnvironmentWhenTheFileIsSilent", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "/env/pictures",
                     "/env/pictures"},
        UserDirsCase{"TheFileBeforeTheEnvironment", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/env/pictures",
                     "Bilder"},
        UserDirsCase{"SetToHomeItself", "XDG_PICTURES_DIR=\"$HOME/\"\n", nullptr, ""}),
    [](const ::testing::TestParamInfo<UserDirsCase>& test) { return std::string(test.param.name); });

TEST_F(UserFolders, ThePicturesFolderIsReadFromTheConfigFolderInUse)
{
    setenv("HOME", home_.c_str(), 1);
    const std::string config = TempFolder() + "/user-folders-config";
    fs::create_directories(config);
    // The two files disagree, and the one under XDG_CONFIG_HOME must win. Its $HOME still stands
    // for the home folder, not for the folder the file was found in.
    std::ofstream(config + "/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Elsewhere\"\n";
    WriteUserDirs("XDG_PICTURES_DIR=\"$HOME/NotThisOne\"\n");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(PicturesFolder(), home_ + "/Elsewhere");
}
