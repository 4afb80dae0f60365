#include "platform/player_folder.h"

#include <map>

#include "files/file_reading.h"
#include "files/safe_file.h"

namespace {

std::map<std::string, std::string> PlayerCopies;

std::string FileName(const std::string& path)
{
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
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
        if (!CanOpenToRead(copy)) {
            std::string shipped;
            if (ReadWholeFile(path, shipped).Ok())
                WriteFileReplacing(copy, shipped);
        }
        PlayerCopies[path] = copy;
    }
}

void ForgetPlayerFiles()
{
    PlayerCopies.clear();
}
