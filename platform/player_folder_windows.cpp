#include "platform/player_folder.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "base/game_name.h"
#include "files/utf8_windows.h"

namespace {

// SDL hands its folders out as UTF-8 strings it allocated, ending in a path
// separator; empty when it cannot tell.
std::string TakeSdlPath(char* path)
{
    const std::unique_ptr<char, decltype(&SDL_free)> owned(path, SDL_free);
    return path != nullptr ? std::string(path) : std::string();
}

} // namespace

void EnterPlayerFolder(const std::vector<std::string>& playerFiles)
{
    // Started from a shortcut or a command prompt elsewhere, the game still
    // finds its pictures, sounds and music beside the program.
    const std::string program = TakeSdlPath(SDL_GetBasePath());
    if (!program.empty() && !playerFiles.empty()) {
        std::error_code error;
        const std::filesystem::path shipped = std::filesystem::path(WidePath(program + playerFiles.front()));
        if (std::filesystem::is_regular_file(shipped, error))
            std::filesystem::current_path(std::filesystem::path(WidePath(program)), error);
    }
    // %APPDATA%\Corvanel, made when it is not there yet.
    const std::string folder = TakeSdlPath(SDL_GetPrefPath("", GameTitle().c_str()));
    if (!folder.empty())
        KeepPlayerFilesIn(folder, playerFiles);
}
