// The data folder named on the command line is checked before anything is
// opened: a wrong one is one line naming the folder and what is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "core/game_files.h"
#include "scores/score_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[512];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    return text;
}

// A folder holding every data file (empty: only their presence is checked),
// less those in `left_out`; a name in `folders` is made a folder instead.
std::string DataFixture(const std::string& name, const std::vector<std::string>& leftOut,
                        const std::vector<std::string>& folders = {})
{
    const fs::path root = fs::path(TempFolder()) / "data-folders" / name;
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& file : DataFolderFiles()) {
        if (std::find(leftOut.begin(), leftOut.end(), file) != leftOut.end())
            continue;
        fs::create_directories((root / file).parent_path());
        if (std::find(folders.begin(), folders.end(), file) != folders.end())
            fs::create_directories(root / file);
        else
            std::ofstream(root / file) << "x";
    }
    return root.string();
}

struct BadFolder {
    std::string label;
    std::string folder;
    std::string why; // what follows "corvanel: cannot use the data folder 'FOLDER': "
};

std::vector<BadFolder> BadFolders()
{
    const std::string notAFolder = WriteFileFixture("a file, not a folder", "x");
    return {
        {"an empty name", "", "the name is empty"},
        {"a missing folder", "/no/such/folder", "No such file or directory"},
        {"a file", notAFolder, "Not a directory"},
        {"an empty folder", DataFixture("empty", DataFolderFiles()),
         "the game's data is not there (images/intro.bmp: No such file or directory)"},
        // The first one missing is named, in the order the game needs them.
        {"a sound and a level missing", DataFixture("no boom", {"levels/07.txt", "sounds/boom.wav"}),
         "the game's data is not there (sounds/boom.wav: No such file or directory)"},
        {"a folder where the help text belongs", DataFixture("help folder", {}, {HelpFilePath}),
         "the game's data is not there (data/help.dat: Is a directory)"},
    };
}

} // namespace

TEST(DataFolder, EveryBadFolderIsOneLineNamingItAndChangesNothing)
{
    const fs::path started = fs::current_path();
    for (const BadFolder& bad : BadFolders()) {
        std::FILE* err = std::tmpfile();
        EXPECT_FALSE(UseDataFolder(bad.folder, err)) << bad.label;
        const std::string said = ReadAll(err);
        std::fclose(err);
        EXPECT_EQ(said, "corvanel: cannot use the data folder '" + bad.folder + "': " + bad.why + "\n") << bad.label;
        EXPECT_EQ(fs::current_path(), started) << bad.label;
        EXPECT_EQ(ScoreFile(), ScoreFilePath) << bad.label;
    }
}

TEST(DataFolder, TheGameRunsThereAndKeepsTheScoreTableWhereItStarted)
{
    const fs::path started = fs::current_path();
    const fs::path data = DataFixture("data folder", {});
    std::FILE* err = std::tmpfile();
    EXPECT_TRUE(UseDataFolder(data.string(), err));
    const std::string said = ReadAll(err);
    std::fclose(err);
    const fs::path now = fs::current_path();
    const std::string scores = ScoreFile();
    fs::current_path(started);
    UseScoreFile(ScoreFilePath);
    EXPECT_EQ(said, "");
    EXPECT_EQ(now, fs::canonical(data));
    EXPECT_EQ(scores, (started / "data/scores.sco").string());
}

// The list checked is the data the build writes: a folder made by the build
// is never refused. The campaign's level maps are not in it: a folder
// without them still plays the three levels, and the campaign says itself
// that it is not offered.
TEST(DataFolder, TheBuildsOwnDataPasses)
{
    EXPECT_EQ(FirstMissingDataFile(RunFolder()), "");
    const std::vector<std::string> files = DataFolderFiles();
    EXPECT_EQ(std::find(files.begin(), files.end(), "levels/04.txt"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), "levels/50.txt"), files.end());
    EXPECT_EQ(std::find(files.begin(), files.end(), ScoreFilePath), files.end());
}
