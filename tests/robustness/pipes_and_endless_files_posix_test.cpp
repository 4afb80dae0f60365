// Every file the game reads, in turn a named pipe or a link to /dev/zero:
// the game never waits on one or reads one without end. A data file it
// cannot do without is its usual error and one line saying why; the
// campaign's files leave the campaign out with one line; the rest leave an
// empty picture, sound or track as a damaged one does. Every screen can
// still be visited.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "core/game_files.h"
#include "maps/level_map.h"
#include "platform/application.h"
#include "robustness/screen_tour.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

struct FileCase {
    std::string file;
    bool pipe; // a named pipe, else a link to /dev/zero
};

std::vector<FileCase> PipesAndEndlessFiles()
{
    std::vector<FileCase> cases;
    std::vector<std::string> files = DataFolderFiles();
    files.emplace_back(ScoreFilePath);
    files.emplace_back(CampaignScoreFilePath);
    files.emplace_back(LevelFilePath(7));
    files.emplace_back("music/menu.ogg");
    for (const std::string& file : files)
        cases.push_back({file, true});
    // What is read whole as text: a device of endless bytes.
    for (const std::string file : {HelpFilePath, ScoreFilePath, CampaignScoreFilePath})
        cases.push_back({file, false});
    cases.push_back({LevelFilePath(7), false});
    return cases;
}

std::string TestName(const testing::TestParamInfo<FileCase>& info)
{
    std::string name = info.param.file + (info.param.pipe ? "_pipe" : "_dev_zero");
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class PipeOrEndlessFile : public testing::TestWithParam<FileCase> {};

} // namespace

TEST_P(PipeOrEndlessFile, IsRefusedWithOneLineAndEveryScreenStillWorks)
{
    const FileCase& c = GetParam();
    RunFolderCopy folder;
    const std::string path = folder.File(c.file);
    fs::remove(path);
    if (c.pipe)
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else
        ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);

    testing::internal::CaptureStderr();
    HeadlessGame game(folder.Path());
    const std::string said = testing::internal::GetCapturedStderr();

    const bool dataFile = c.file == HelpFilePath || c.file == ScoreFilePath;
    if (dataFile) {
        ASSERT_EQ(Application.ShownErrors.size(), 1u);
        EXPECT_EQ(Application.ShownErrors[0], "Cannot open file " + c.file);
    } else {
        EXPECT_TRUE(Application.ShownErrors.empty()) << Application.ShownErrors[0];
    }
    const bool named = dataFile || c.file == CampaignScoreFilePath || c.file == LevelFilePath(7);
    if (named) {
        const std::string line = "corvanel: " + c.file + ": is not a regular file";
        const size_t at = said.find(line);
        EXPECT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find("corvanel: ", at + 1), std::string::npos) << "one line only: " << said;
    }
    const TourResult tour = PlayEveryScreen(game);
    EXPECT_EQ(tour.frames, EveryScreenFrames);
    EXPECT_TRUE(tour.EveryScreenShown());
}

INSTANTIATE_TEST_SUITE_P(Files, PipeOrEndlessFile, testing::ValuesIn(PipesAndEndlessFiles()), TestName);
