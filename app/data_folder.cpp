#include "app/data_folder.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/game_files.h"
#include "files/file_reading.h"
#include "files/utf8_path.h"
#include "scores/score_file.h"

namespace fs = std::filesystem;

namespace {

// Why `path` cannot be read as a file; empty when it can.
std::string WhyUnreadable(const fs::path& path)
{
    FileRead why;
    std::FILE* file = OpenToRead(Utf8OfPath(path), &why);
    if (file == nullptr)
        return WhyNotRead(why);
    std::fclose(file);
    return {};
}

} // namespace

std::vector<std::string> DataFolderFiles()
{
    std::vector<std::string> files;
    for (const PictureFile& picture : PictureFiles)
        files.emplace_back(picture.Path);
    for (const PictureFile& background : WorldBackgroundFiles)
        files.emplace_back(background.Path);
    for (const char* sound : SoundFiles)
        files.emplace_back(sound);
    files.emplace_back(MenuMusicPath);
    for (const char* track : GameTrackPaths)
        files.emplace_back(track);
    for (const char* track : WorldTrackPaths)
        files.emplace_back(track);
    // Not the campaign's level maps: without them the three levels still
    // play, and the campaign reports the first missing one itself.
    files.emplace_back(HelpFilePath);
    return files;
}

std::string FirstMissingDataFile(const std::string& folder)
{
    const fs::path root = PathOfUtf8(folder);
    for (const std::string& file : DataFolderFiles()) {
        const std::string why = WhyUnreadable(root / PathOfUtf8(file));
        if (!why.empty())
            return file + ": " + why;
    }
    return {};
}

bool UseDataFolder(const std::string& folder, std::FILE* err)
{
    // Each of these would otherwise start a game in a black window with an
    // error box about a file the player never named.
    const auto refuse = [&](const std::string& why) {
        std::fprintf(err, "corvanel: cannot use the data folder '%s': %s\n", folder.c_str(), why.c_str());
        std::fflush(err);
        return false;
    };
    if (folder.empty())
        return refuse("the name is empty");
    std::error_code error;
    const fs::file_status status = fs::status(PathOfUtf8(folder), error);
    if (error)
        return refuse(error.message());
    if (!fs::is_directory(status))
        return refuse(std::make_error_code(std::errc::not_a_directory).message());
    const std::string missing = FirstMissingDataFile(folder);
    if (!missing.empty())
        return refuse("the game's data is not there (" + missing + ")");
    const fs::path started = fs::current_path(error);
    if (!error)
        fs::current_path(PathOfUtf8(folder), error);
    if (error)
        return refuse(error.message());
    UseScoreFile(Utf8OfPath(started / ScoreFilePath));
    return true;
}
