#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/player_folder.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// A shipped folder with its high-score table and an empty player's folder,
// each test's own.
class PlayerFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::path(TempFolder()) / ("player-" + std::string(test->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "game" / "data");
        fs::create_directories(root_ / "player");
        shipped_ = (root_ / "game" / "data" / "scores.sco").string();
        player_ = (root_ / "player").string() + "/";
        WriteText(shipped_, "SHIPPED|100\r\n");
    }
    void TearDown() override { ForgetPlayerFiles(); }

    fs::path root_;
    std::string shipped_;
    std::string player_;
};

TEST_F(PlayerFolder, AFileIsItsOwnPathUntilThePlayerHasACopy)
{
    EXPECT_EQ(PlayerFilePath(shipped_), shipped_);
    EXPECT_EQ(PlayerFilePath("data/help.dat"), "data/help.dat");
}

TEST_F(PlayerFolder, TheFirstStartCopiesTheShippedFileAndUsesTheCopy)
{
    KeepPlayerFilesIn(player_, {shipped_});
    EXPECT_EQ(PlayerFilePath(shipped_), player_ + "scores.sco");
    EXPECT_EQ(ReadText(player_ + "scores.sco"), "SHIPPED|100\r\n");
    // Files the player does not keep stay where they are.
    EXPECT_EQ(PlayerFilePath("data/help.dat"), "data/help.dat");
}

// The player's own records survive a new version of the game, whose shipped
// table differs.
TEST_F(PlayerFolder, ThePlayersCopyIsNeverOverwritten)
{
    WriteText(player_ + "scores.sco", "MINE|900\r\n");
    WriteText(shipped_, "NEWER|200\r\n");
    KeepPlayerFilesIn(player_, {shipped_});
    EXPECT_EQ(ReadText(player_ + "scores.sco"), "MINE|900\r\n");
    EXPECT_EQ(PlayerFilePath(shipped_), player_ + "scores.sco");
}

// Without a shipped table the player's folder stays empty, and the game
// finds no table there, as it would in its own folder.
TEST_F(PlayerFolder, AMissingShippedFileIsNotMadeUp)
{
    fs::remove(shipped_);
    KeepPlayerFilesIn(player_, {shipped_});
    EXPECT_FALSE(fs::exists(player_ + "scores.sco"));
    EXPECT_EQ(PlayerFilePath(shipped_), player_ + "scores.sco");
}

TEST_F(PlayerFolder, ForgettingGoesBackToTheGamesOwnFolder)
{
    KeepPlayerFilesIn(player_, {shipped_});
    ForgetPlayerFiles();
    EXPECT_EQ(PlayerFilePath(shipped_), shipped_);
}

} // namespace
