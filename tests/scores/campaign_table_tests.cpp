// The campaign's own high-score table: kept beside the three levels' one,
// in the same scrambled form, swapped in and out without either losing a
// line, and started from a table of its own when there is no file yet.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "game/playfield.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller loads it.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The score tables and the name entry are global, so the fixture resets them both before and after
// a test, and gives each test a folder named after it.
class CampaignTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(TempFolder()) / ("campaign-table-" + std::string(info->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        // The order counts: state left by an earlier test is dropped first, then the file is
        // chosen and written, and only then loaded. Each test thus starts with ACE at 900 and BEA
        // at 500.
        ForgetScoreTables();
        NameEntry = {};
        UseScoreFile((folder_ / "data/scores.sco").string());
        WriteBytes(folder_ / "data/scores.sco", ScrambleLine("ACE|900") + "\r\n" + ScrambleLine("BEA|500") + "\r\n");
        LoadScoreTable();
    }

    void TearDown() override
    {
        // A save may still be running, so it has to finish before the folder it writes to is
        // removed.
        WaitForScoreSave();
        ForgetScoreTables();
        NameEntry = {};
        fs::remove_all(folder_);
    }

    fs::path CampaignFile() const { return folder_ / "data/campaign.sco"; }

    fs::path folder_;
};

// Only the file name changes; the folder before it is kept as written, with slashes or
// backslashes, and a bare name stays bare.
TEST(CampaignScoreFile, LiesBesideTheOtherTable)
{
    EXPECT_EQ(CampaignScoreFileBeside("data/scores.sco"), "data/campaign.sco");
    EXPECT_EQ(CampaignScoreFileBeside("/home/ana/.local/share/corvanel/data/scores.sco"),
              "/home/ana/.local/share/corvanel/data/campaign.sco");
    EXPECT_EQ(CampaignScoreFileBeside("C:\\Users\\Ana\\AppData\\Roaming\\Corvanel\\scores.sco"),
              "C:\\Users\\Ana\\AppData\\Roaming\\Corvanel\\campaign.sco");
    EXPECT_EQ(CampaignScoreFileBeside("scores.sco"), "campaign.sco");
}

TEST_F(CampaignTableTest, WithoutAFileTheCampaignStartsFromItsOwnTableAndWritesNothing)
{
    // Loading the campaign's table does not show it: the three levels' table stays in ScoreTable
    // until ShowScoreTableOf is called.
    LoadCampaignScoreTable();
    EXPECT_FALSE(fs::exists(CampaignFile()));
    EXPECT_EQ(ShownScoreTable(), ScoreTableKind::ThreeLevels);
    ASSERT_EQ(ScoreTable.ScoreLines.Count(), 2) << "the table shown is still the three levels' one";

    ShowScoreTableOf(ScoreTableKind::CampaignLevels);
    ASSERT_EQ(ScoreTable.ScoreLines.Count(), StartingCampaignLines().Count());
    ASSERT_EQ(StartingCampaignLines().Count(), 10);
    // Starts at 1073741824, above the first score, so that one comparison serves every entry. The
    // comparison is strict, so two equal scores would fail too.
    int last = 1 << 30;
    for (int i = 0; i < ScoreTable.ScoreLines.Count(); ++i) {
        EXPECT_EQ(ScoreTable.ScoreLines[i], StartingCampaignLines()[i]);
        const int score = std::stoi(std::string(ScoreTextOf(ScoreTable.ScoreLines[i])));
        EXPECT_LT(score, last) << "best first";
        last = score;
    }
    // The stored lines hold the scrambled form of the shown ones, and a swap has to replace both
    // lists.
    EXPECT_EQ(ScoreTable.StoredScoreLines[0], ScrambleLine(StartingCampaignLines()[0]));
}

TEST_F(CampaignTableTest, EachTableIsSavedToItsOwnFileAndSwappingLosesNothing)
{
    WriteBytes(CampaignFile(), ScrambleLine("ZED|40000") + "\r\n" + ScrambleLine("YAN|30000") + "\r\n");
    LoadCampaignScoreTable();
    // Kept as bytes, to prove later that neither the campaign's record nor a save after swapping
    // back alters the other file.
    const std::string levelsFile = ReadBytes(folder_ / "data/scores.sco");

    ShowScoreTableOf(ScoreTableKind::CampaignLevels);
    ASSERT_EQ(ScoreTable.ScoreLines.Count(), 2);
    EXPECT_EQ(ScoreTable.ScoreLines[0], "ZED|40000");
    // Named as the high-score screen names it: merged into the file by the
    // table's rule, the last entry dropping out.
    KeepNamedRecord("NEW|35000");
    WaitForScoreSave();
    // 35000 goes between 40000 and 30000, and as the table keeps its two entries, YAN drops out.
    EXPECT_EQ(ReadBytes(CampaignFile()), ScrambleLine("ZED|40000") + "\r\n" + ScrambleLine("NEW|35000") + "\r\n");
    EXPECT_EQ(ReadBytes(folder_ / "data/scores.sco"), levelsFile);

    ShowScoreTableOf(ScoreTableKind::ThreeLevels);
    EXPECT_EQ(ScoreTable.ScoreLines[0], "ACE|900");
    // After the swap back a save must go to the three levels' file with its own lines; a file name
    // left over from the campaign would show in the next check.
    SaveScoreTable();
    EXPECT_EQ(ReadBytes(folder_ / "data/scores.sco"), levelsFile);
    ShowScoreTableOf(ScoreTableKind::CampaignLevels);
    EXPECT_EQ(ScoreTable.ScoreLines[1], "NEW|35000");
}

// The score of 700 beats BEA's 500 but not ACE's 900, so AL takes the second place and BEA drops
// out.
TEST_F(CampaignTableTest, ANamePendingInOneTableIsSavedBeforeTheOtherIsShown)
{
    LoadCampaignScoreTable();
    Game.Score = 700;
    CheckForRecord();
    ASSERT_TRUE(NameEntry.NameEntryActive);
    // The typed name and its length are separate fields, so a test that skips the keyboard must
    // set both to match.
    NameEntry.TypedName = "AL";
    NameEntry.TypedLength = 2;

    // No Enter is pressed: the swap itself ends the name entry and saves the record to the table
    // it was earned in, so no campaign file appears.
    ShowScoreTableOf(ScoreTableKind::CampaignLevels);
    WaitForScoreSave();
    EXPECT_FALSE(NameEntry.NameEntryActive);
    EXPECT_EQ(ReadBytes(folder_ / "data/scores.sco"), ScrambleLine("ACE|900") + "\r\n" + ScrambleLine("AL|700") + "\r\n");
    EXPECT_FALSE(fs::exists(CampaignFile()));
    EXPECT_EQ(ScoreTable.ScoreLines[0], StartingCampaignLines()[0]);
}

TEST_F(CampaignTableTest, ATableThatCannotBeReadIsOneLineAndIsNeverSavedOver)
{
    // A folder exists under the name but cannot be read as a file, which gives EISDIR. That is a
    // different case from a missing file, which brings the starting table.
    fs::create_directories(CampaignFile()); // a folder where the file should be
    ::testing::internal::CaptureStderr();
    LoadCampaignScoreTable();
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "corvanel: " + CampaignFile().string() + ": " + std::strerror(EISDIR) +
                        "; the campaign's high-score table is left as it is\n");
    ShowScoreTableOf(ScoreTableKind::CampaignLevels);
    // The table stays empty instead of being filled with the starting lines. With no entry to
    // beat, even a score of 1000000 opens no name entry, so no record leads to a save over what is
    // there.
    EXPECT_EQ(ScoreTable.ScoreLines.Count(), 0);
    Game.Score = 1000000;
    CheckForRecord();
    EXPECT_FALSE(NameEntry.NameEntryActive) << "no record can enter an empty table";
}

} // namespace
