// The folders of the freedesktop.org conventions (XDG base directories and
// xdg-user-dirs), as every desktop program on Linux finds them.
#include "platform/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "files/file_reading.h"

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

// One line of user-dirs.dirs: XDG_PICTURES_DIR="$HOME/Pictures". The file
// is written by xdg-user-dirs-update and holds only "$HOME/..." or absolute
// paths between double quotes, with \ escaping the next character.
bool ReadUserDirLine(const std::string& line, const std::string& key, const std::string& home, std::string& folder)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line.compare(at, key.size(), key) != 0)
        return false;
    at += key.size();
    if (line.compare(at, 2, "=\"") != 0)
        return false;
    at += 2;
    std::string value;
    if (line.compare(at, 5, "$HOME") == 0) {
        value = home;
        at += 5;
    } else if (at >= line.size() || line[at] != '/') {
        return false;
    }
    for (; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size())
            ++at;
        value += line[at];
    }
    if (at >= line.size())
        return false; // no closing quote: a damaged line
    while (value.size() > 1 && value.back() == '/')
        value.pop_back();
    folder = value;
    return true;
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
    std::istringstream userDirs(text);
    std::string line, folder;
    while (std::getline(userDirs, line)) {
        // The last line that names the folder is the one the shell would keep.
        std::string named;
        if (ReadUserDirLine(line, "XDG_PICTURES_DIR", home, named))
            folder = named;
    }
    if (!folder.empty())
        return folder;
    const std::string fromEnvironment = AbsoluteFromEnvironment("XDG_PICTURES_DIR");
    return fromEnvironment.empty() ? home + "/Pictures" : fromEnvironment;
}
