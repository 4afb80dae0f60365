// A save merges the records named in this run into the table as the file
// holds it then, so that two copies of the game in one folder keep each
// other's records; a save that fails keeps the record for the next save.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "files/safe_file.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Table(const std::vector<std::string>& plainLines)
{
    std::string bytes;
    for (const std::string& line : plainLines)
        bytes += ScrambleLine(line) + "\r\n";
    return bytes;
}

std::vector<std::string> PlainLines(const std::string& bytes)
{
    TStringList lines;
    lines.SetText(bytes);
    std::vector<std::string> out;
    for (int i = 0; i < lines.Count(); ++i)
        out.push_back(ScrambleLine(lines[i]));
    return out;
}

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct MergeCase {
    const char* name;
    std::vector<std::string> onDisk;
    std::vector<std::string> records;
    std::vector<std::string> expected;
};

std::vector<MergeCase> MergeCases()
{
    const std::vector<std::string> three = {"ACE|900", "BEA|500", "CAL|100"};
    return {
        {"NoRecordLeavesTheTable", three, {}, three},
        {"ARecordGoesInFrontOfTheFirstLowerEntry", three, {"ZED|700"}, {"ACE|900", "ZED|700", "BEA|500"}},
        {"AnEqualScoreStaysInFront", three, {"ZED|500"}, {"ACE|900", "BEA|500", "ZED|500"}},
        {"ARecordThatBeatsNoEntryDoesNotGetIn", three, {"ZED|100"}, three},
        {"TheOtherGamesRecordPushesOneOut",
         {"ACE|900", "OWN|600", "BEA|500"},
         {"ZED|700"},
         {"ACE|900", "ZED|700", "OWN|600"}},
        {"RecordsGoInOneAfterAnother", three, {"ZED|950", "YAN|950"}, {"ZED|950", "YAN|950", "ACE|900"}},
        {"ADamagedEntryIsPassedOver", {"ACE|900", "BAD|x", "CAL|100"}, {"ZED|700"}, {"ACE|900", "BAD|x", "ZED|700"}},
        {"ANegativeTableTakesAZero", {"A|-1", "B|-2"}, {"ZED|0"}, {"ZED|0", "A|-1"}},
    };
}

class MergeRecords : public ::testing::TestWithParam<MergeCase> {};

} // namespace

TEST_P(MergeRecords, PutsEachRecordInByTheTablesOwnRule)
{
    const MergeCase& c = GetParam();
    const std::string merged = MergeRecordsIntoTable(Table(c.onDisk), c.records, Table({"OWN|1"}));
    EXPECT_EQ(PlainLines(merged), c.expected);
    EXPECT_EQ(merged, Table(c.expected)) << "CR LF after every line";
}

INSTANTIATE_TEST_SUITE_P(Cases, MergeRecords, ::testing::ValuesIn(MergeCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MergeRecordsIntoTable, AnEmptyOrVanishedFileTakesTheGamesOwnTable)
{
    const std::string own = Table({"ACE|900", "ZED|700"});
    EXPECT_EQ(MergeRecordsIntoTable("", {"ZED|700"}, own), own);
}

namespace {

// The game's own table and records in a folder of the test's own, as in the
// run folder.
class ScoreMergeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(TempFolder()) / (std::string("merge-") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        oldFolder_ = fs::current_path();
        fs::current_path(folder_);
        ResetScoreWriter();
        ScoreTable = {};
    }
    void TearDown() override
    {
        ResetScoreWriter();
        ScoreTable = {};
        fs::current_path(oldFolder_);
    }
    static void WriteTable(const std::vector<std::string>& lines)
    {
        std::ofstream("data/scores.sco", std::ios::binary) << Table(lines);
    }
    // What the high-score screen does for a record: the line in the table
    // at its place, the last entry out, and the save.
    static void NameRecord(int index, const std::string& line)
    {
        ScoreTable.ScoreLines.Insert(index, line);
        ScoreTable.ScoreLines.Delete(ScoreTable.ScoreLines.Count() - 1);
        KeepNamedRecord(line);
    }

    fs::path folder_;
    fs::path oldFolder_;
};

} // namespace

TEST_F(ScoreMergeTest, ARecordSavedByAnotherGameStaysAndTheTableShownBecomesTheMergedOne)
{
    WriteTable({"ACE|900", "BEA|500", "CAL|100"});
    LoadScoreTable();
    // Meanwhile another copy of the game saved its record.
    WriteTable({"ACE|900", "OWN|600", "BEA|500"});

    NameRecord(1, "ZED|700");
    WaitForScoreSave();
    EXPECT_EQ(PlainLines(Contents("data/scores.sco")), (std::vector<std::string>{"ACE|900", "ZED|700", "OWN|600"}));
    TakeSavedScoreTable();
    EXPECT_EQ(ScoreTable.ScoreLines[2], "OWN|600") << "the table shown is the one written";
    EXPECT_TRUE(ScoreTable.UnsavedRecords.empty());
}

TEST_F(ScoreMergeTest, AFailedSaveKeepsTheRecordShownAndTheNextSaveAndTheLastTryWriteIt)
{
    const std::vector<std::string> table = {"ACE|900", "BEA|500", "CAL|100"};
    WriteTable(table);
    LoadScoreTable();
    const std::string before = Contents("data/scores.sco");

    // Every save stopped before its rename, as a full disk stops it.
    SaveStepHook = [](SaveStep step) {
        if (step == SaveStep::AfterWrite)
            throw std::runtime_error("no space left");
    };
    NameRecord(1, "ZED|700");
    WaitForScoreSave();
    TakeSavedScoreTable();
    EXPECT_THROW(RaiseFailedScoreSave(), EFCreateError);
    EXPECT_EQ(Contents("data/scores.sco"), before) << "nothing on disk is touched";
    EXPECT_EQ(ScoreTable.ScoreLines[1], "ZED|700") << "the record stays on screen";
    EXPECT_EQ(ScoreTable.UnsavedRecords, std::vector<std::string>{"ZED|700"});
    EXPECT_ANY_THROW(SaveUnsavedRecords()) << "the last try as the game ends fails too";
    EXPECT_EQ(Contents("data/scores.sco"), before);

    // The disk has room again: the next record's save takes both.
    SaveStepHook = nullptr;
    NameRecord(1, "YAN|800");
    WaitForScoreSave();
    TakeSavedScoreTable();
    EXPECT_NO_THROW(RaiseFailedScoreSave());
    EXPECT_EQ(PlainLines(Contents("data/scores.sco")), (std::vector<std::string>{"ACE|900", "YAN|800", "ZED|700"}));
    EXPECT_TRUE(ScoreTable.UnsavedRecords.empty());
}

TEST_F(ScoreMergeTest, TheLastTryAsTheGameEndsWritesARecordThatFailedBefore)
{
    WriteTable({"ACE|900", "BEA|500", "CAL|100"});
    LoadScoreTable();
    fs::remove("data/scores.sco");
    fs::create_directory("data/scores.sco"); // a folder in the way
    NameRecord(2, "ZED|200");
    WaitForScoreSave();
    EXPECT_THROW(RaiseFailedScoreSave(), EFCreateError);
    EXPECT_TRUE(fs::is_empty("data/scores.sco"));

    fs::remove("data/scores.sco");
    SaveUnsavedRecords();
    EXPECT_EQ(PlainLines(Contents("data/scores.sco")), (std::vector<std::string>{"ACE|900", "BEA|500", "ZED|200"}))
        << "the file had gone: the table shown is written";
    EXPECT_TRUE(ScoreTable.UnsavedRecords.empty());
}

TEST(ScoreMergeWriters, TwoGamesNamingRecordsInALoopLoseNone)
{
    // Two games' saves against one file, each merging its own records the
    // way the game's writer does (ReplaceFileMerged, MergeRecordsIntoTable).
    const fs::path folder = fs::path(TempFolder()) / "merge-two-writers";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "scores.sco").string();
    constexpr int Records = 100;
    std::vector<std::string> table;
    for (int i = 0; i < 2 * Records; ++i)
        table.push_back("OLD|" + std::to_string(-1 - i));
    std::ofstream(path, std::ios::binary) << Table(table);

    // Game A names the odd scores, game B the even ones; each record beats
    // every old entry, so every one of them must be in the file at the end.
    auto game = [&](int first, int& failures) {
        for (int score = first; score < 2 * Records; score += 2) {
            const std::vector<std::string> records = {"G" + std::to_string(first) + "|" + std::to_string(score)};
            std::string bytes;
            std::string failure;
            MergingSave save;
            save.Merge = [&](const std::string& onDisk, const std::vector<std::string>&, std::string& out,
                             std::string&) {
                out = MergeRecordsIntoTable(onDisk, records, Table(table));
                return true;
            };
            const bool saved = ReplaceFileMerged(path, save, bytes, failure) == SaveResult::Saved;
            failures += saved ? 0 : 1;
        }
    };
    int failuresA = 0;
    int failuresB = 0;
    std::thread a(game, 1, std::ref(failuresA));
    std::thread b(game, 0, std::ref(failuresB));
    a.join();
    b.join();
    EXPECT_EQ(failuresA + failuresB, 0);

    std::vector<std::string> expected;
    for (int score = 2 * Records - 1; score >= 0; --score)
        expected.push_back("G" + std::to_string(score % 2) + "|" + std::to_string(score));
    EXPECT_EQ(PlainLines(Contents(path)), expected);
}
