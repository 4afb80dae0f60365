// Every file of the catalogue missing, one at a time and all at once: the
// game starts as it should (silently for pictures, sounds and music, with
// one error for each data file) and every screen can still be visited.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "core/game_files.h"
#include "platform/application.h"
#include "robustness/screen_tour.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Every file of the game data, and the score table beside it.
std::vector<std::string> CatalogueFiles()
{
    std::vector<std::string> files = DataFolderFiles();
    files.emplace_back(ScoreFilePath);
    return files;
}

std::string TestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

} // namespace

class MissingFile : public testing::TestWithParam<std::string> {};

TEST_P(MissingFile, StartsAsItShouldAndEveryScreenStillWorks)
{
    RunFolderCopy folder;
    ASSERT_TRUE(fs::remove(folder.File(GetParam())));
    HeadlessGame game(folder.Path());

    const bool dataFile = GetParam().rfind("data/", 0) == 0;
    if (dataFile) {
        ASSERT_EQ(Application.ShownErrors.size(), 1u);
        EXPECT_EQ(Application.ShownErrors[0], "Cannot open file " + GetParam());
    } else {
        EXPECT_TRUE(Application.ShownErrors.empty()) << Application.ShownErrors[0];
    }
    const TourResult tour = PlayEveryScreen(game);
    EXPECT_EQ(tour.frames, EveryScreenFrames);
    EXPECT_TRUE(tour.EveryScreenShown());
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(Application.ShownErrors.size(), dataFile ? 1u : 0u) << "nothing is reported during play";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, MissingFile, testing::ValuesIn(CatalogueFiles()), TestName);

TEST(MissingFiles, AllAtOnce)
{
    RunFolderCopy folder;
    for (const std::string& file : CatalogueFiles())
        ASSERT_TRUE(fs::remove(folder.File(file))) << file;
    HeadlessGame game(folder.Path());
    ASSERT_EQ(Application.ShownErrors.size(), 1u) << "the missing help text stops start-up before the scores";
    EXPECT_EQ(Application.ShownErrors[0], "Cannot open file data/help.dat");
    const TourResult tour = PlayEveryScreen(game);
    EXPECT_EQ(tour.frames, EveryScreenFrames);
    EXPECT_TRUE(tour.EveryScreenShown());
}

TEST(MissingFiles, StartedFromAnotherFolder)
{
    const fs::path elsewhere = fs::path(TempFolder()) / "not-the-game-folder";
    fs::create_directories(elsewhere);
    HeadlessGame game(elsewhere.string());
    ASSERT_EQ(Application.ShownErrors.size(), 1u);
    const TourResult tour = PlayEveryScreen(game);
    EXPECT_EQ(tour.frames, EveryScreenFrames);
    EXPECT_TRUE(tour.EveryScreenShown());
}
