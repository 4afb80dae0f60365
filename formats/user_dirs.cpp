#include "formats/user_dirs.h"

namespace {

// One line of user-dirs.dirs: the folder it names for `key`, if it does.
bool ReadUserDirLine(std::string_view line, std::string_view key, const std::string& home, std::string& folder)
{
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line.substr(at, key.size()) != key)
        return false;
    at += key.size();
    if (line.substr(at, 2) != "=\"")
        return false;
    at += 2;
    std::string value;
    if (line.substr(at, 5) == "$HOME") {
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

std::string UserDirOf(std::string_view userDirs, std::string_view key, const std::string& home)
{
    std::string folder;
    size_t start = 0;
    while (start < userDirs.size()) {
        const size_t end = userDirs.find('\n', start);
        const std::string_view line = userDirs.substr(start, end == std::string_view::npos ? end : end - start);
        // The last line that names the folder is the one the shell would keep.
        std::string named;
        if (ReadUserDirLine(line, key, home, named))
            folder = named;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return folder;
}
