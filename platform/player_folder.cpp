#include "platform/player_folder.h"

#include <fstream>
#include <iterator>
#include <map>

#include "platform/safe_file.h"

namespace {

std::map<std::string, std::string> PlayerCopies;

std::string FileName(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

bool Exists(const std::string& path)
{
    return std::ifstream(path, std::ios::binary).good();
}

} // namespace

std::string PlayerFilePath(const std::string& path)
{
    const auto copy = PlayerCopies.find(path);
    return copy == PlayerCopies.end() ? path : copy->second;
}

void KeepPlayerFilesIn(const std::string& folder, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        const std::string copy = folder + FileName(path);
        // A shipped file that is missing or unreadable is not copied; the
        // game then finds no file, as it would in its own folder.
        if (!Exists(copy)) {
            std::ifstream shipped(path, std::ios::binary);
            if (shipped)
                WriteFileReplacing(copy, std::string(std::istreambuf_iterator<char>(shipped), {}));
        }
        PlayerCopies[path] = copy;
    }
}

void ForgetPlayerFiles()
{
    PlayerCopies.clear();
}
