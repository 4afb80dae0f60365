// The folders of the freedesktop.org conventions (XDG base directories and
// xdg-user-dirs), as every desktop program on Linux finds them.
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "files/file_reading.h"
#include "formats/user_dirs.h"

namespace {

// A folder named by the environment counts only when it is absolute; the
// conventions say a relative one is to be ignored.
std::string AbsoluteFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/')
        return {};
    return value;
}

} // namespace

std::string HomeFolder()
{
    const std::string home = AbsoluteFromEnvironment("HOME");
    if (!home.empty())
        return home;
    if (const passwd* account = getpwuid(getuid()); account != nullptr && account->pw_dir != nullptr)
        return account->pw_dir;
    return "/";
}

std::string ConfigFolder()
{
    const std::string config = AbsoluteFromEnvironment("XDG_CONFIG_HOME");
    return config.empty() ? HomeFolder() + "/.config" : config;
}

std::string DataFolder()
{
    const std::string data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    return data.empty() ? HomeFolder() + "/.local/share" : data;
}

std::string PicturesFolder()
{
    const std::string home = HomeFolder();
    // A few lines; of anything far bigger, what is read is what counts.
    std::string text;
    bool cut = false;
    ReadFileStartLines(ConfigFolder() + "/user-dirs.dirs", text, 64 * 1024, cut);
    const std::string folder = UserDirOf(text, "XDG_PICTURES_DIR", home);
    if (!folder.empty())
        return folder;
    const std::string fromEnvironment = AbsoluteFromEnvironment("XDG_PICTURES_DIR");
    return fromEnvironment.empty() ? home + "/Pictures" : fromEnvironment;
}
