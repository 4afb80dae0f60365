// The reader of user-dirs.dirs on its bytes: the lines xdg-user-dirs
// writes, and every way a line can fail to be one, which names no folder.
#include <gtest/gtest.h>

#include <string>

#include "formats/user_dirs.h"

namespace {

// Feeds UserDirOf the text of a user-dirs file as a string, with a key and a made-up home folder,
// so no real file or environment is read. A table of rows covers quoting, escapes and broken
// lines, all with one key and home. A second test covers a zero byte and a carriage return, using
// a shorter home.
struct UserDirsBytes {
    const char* Name;
    const char* Text;
    const char* Folder; // "" when no line names it
};

TEST(UserDirsTest, TheLastLineNamingTheFolderIsTheFolder)
{
    // A line that fails leaves an earlier good answer standing, so One survives the unclosed Two.
    // Slashes at the end are dropped, yet a lone "/" must stay, or the root would look like no
    // folder.
    const UserDirsBytes cases[] = {
        {"nothing", "", ""},
        {"under the home", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/player/Bilder"},
        {"the home itself", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/player"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"the root", "XDG_PICTURES_DIR=\"/\"\n", "/"},
        {"slashes at the end", "XDG_PICTURES_DIR=\"$HOME/Pics///\"\n", "/home/player/Pics"},
        {"escaped quote and backslash", "XDG_PICTURES_DIR=\"$HOME/a \\\"b\\\" c\\\\d\"\n", "/home/player/a \"b\" c\\d"},
        {"indented", " \tXDG_PICTURES_DIR=\"$HOME/In\"\n", "/home/player/In"},
        {"among others", "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n", "/home/player/Bilder"},
        {"the last of two", "XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=\"$HOME/Two\"\n", "/home/player/Two"},
        {"a damaged line after a good one", "XDG_PICTURES_DIR=\"$HOME/One\"\nXDG_PICTURES_DIR=\"$HOME/Two\n",
         "/home/player/One"},
        {"no closing quote", "XDG_PICTURES_DIR=\"$HOME/Open\n", ""},
        {"the closing quote escaped", "XDG_PICTURES_DIR=\"$HOME/a\\\"\n", ""},
        {"not quoted", "XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"spaces round the equals sign", "XDG_PICTURES_DIR = \"$HOME/Pictures\"\n", ""},
        {"a relative path", "XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"another key that begins the same", "XDG_PICTURES_DIRS=\"$HOME/No\"\n", ""},
        {"commented out", "#XDG_PICTURES_DIR=\"$HOME/No\"\n", ""},
        {"another folder only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
    };
    for (const UserDirsBytes& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace tells which row failed.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(UserDirOf(c.Text, "XDG_PICTURES_DIR", "/home/player"), c.Folder);
    }
}

TEST(UserDirsTest, OnlyALineFeedEndsALine)
{
    // Read as the shell reads the file: a line ends at a line feed only.
    const std::string withZero("XDG_PICTURES_DIR=\"$HOME/a\0b\"\n", 29);
    // Both lengths are given because a string made from a bare literal would stop at the zero
    // byte: 29 counts the whole line with its line feed, 6 counts "/h/a", the zero and "b".
    EXPECT_EQ(UserDirOf(withZero, "XDG_PICTURES_DIR", "/h"), std::string("/h/a\0b", 6));
    EXPECT_EQ(UserDirOf("XDG_PICTURES_DIR=\"$HOME/Pics\"\r\n", "XDG_PICTURES_DIR", "/h"), "/h/Pics");
}

} // namespace
