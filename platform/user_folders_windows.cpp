// The player's folders as Windows names them (its known folders): the
// profile, the roaming application data, which follows the player from
// machine to machine in a domain, and the Pictures library's folder.
#include "platform/user_folders.h"

#include <shlobj.h>
#include <windows.h>

#include "files/utf8_windows.h"

namespace {

// Empty when Windows cannot tell.
std::string KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::string folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = Utf8Path(path);
    CoTaskMemFree(path);
    return folder;
}

std::string KnownFolderOr(REFKNOWNFOLDERID id, const std::string& fallback)
{
    const std::string folder = KnownFolder(id);
    return folder.empty() ? fallback : folder;
}

} // namespace

std::string HomeFolder()
{
    return KnownFolderOr(FOLDERID_Profile, "C:\\");
}

std::string ConfigFolder()
{
    return KnownFolderOr(FOLDERID_RoamingAppData, HomeFolder() + "\\AppData\\Roaming");
}

// Settings and data alike roam with the player.
std::string DataFolder()
{
    return ConfigFolder();
}

std::string PicturesFolder()
{
    return KnownFolderOr(FOLDERID_Pictures, HomeFolder() + "\\Pictures");
}
