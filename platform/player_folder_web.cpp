// In the page the game data is preloaded in /game, where nothing is kept;
// the player's own files live in $XDG_DATA_HOME/corvanel, which the page
// points into its folder kept in IndexedDB (tools/web/game-pre.js). As on
// Windows, the shipped tables are copied there on the first start.
#include "platform/player_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

void EnterPlayerFolder(const std::vector<std::string>& playerFiles)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data == nullptr || data[0] != '/')
        return;
    const std::string folder = std::string(data) + "/corvanel/";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        KeepPlayerFilesIn(folder, playerFiles);
}
