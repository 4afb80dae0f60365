// No record lost at the edges: a table found empty, the leftover of a save
// cut short, and another copy of the game holding the table's lock for as
// long as it likes while records are named and the game ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/exceptions.h"
#include "files/file_lock.h"
#include "files/kept_changes.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

std::string Table(const std::vector<std::string>& plain)
{
    std::string bytes;
    for (const std::string& line : plain)
        bytes += ScrambleLine(line) + "\r\n";
    return bytes;
}

std::vector<std::string> PlainLines(const std::string& bytes)
{
    TStringList lines;
    lines.SetText(bytes);
    std::vector<std::string> plain;
    for (int i = 0; i < lines.Count(); ++i)
        plain.push_back(ScrambleLine(lines[i]));
    return plain;
}

std::vector<std::string> Shown()
{
    std::vector<std::string> lines;
    for (int i = 0; i < ScoreTable.ScoreLines.Count(); ++i)
        lines.push_back(ScoreTable.ScoreLines[i]);
    return lines;
}

std::vector<std::string> StartingTable()
{
    std::vector<std::string> lines;
    for (int i = 0; i < StartingScoreLines().Count(); ++i)
        lines.push_back(StartingScoreLines()[i]);
    return lines;
}

class KeptRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::path(TempFolder()) / (std::string("kept-") + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        oldFolder_ = fs::current_path();
        fs::current_path(folder_);
        ResetScoreWriter();
        ForgetScoreTables();
    }
    void TearDown() override
    {
        ResetScoreWriter();
        ForgetScoreTables();
        fs::current_path(oldFolder_);
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The files beside the table other than itself.
    static std::vector<std::string> Beside()
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator("data"))
            if (entry.path().filename() != "scores.sco")
                names.push_back(entry.path().filename().string());
        return names;
    }
    // What the high-score screen does for a record: the line at its place,
    // the last entry out, and the save.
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

// A kill while the lock was made used to leave an empty table, which no
// record can enter: an empty table starts again from the shipped one, and
// says so once.
TEST_F(KeptRecordsTest, AnEmptyTableStartsFromTheShippedOneAndTakesARecord)
{
    for (const std::string& empty : {std::string(), std::string("\0\r\n", 3)}) {
        ForgetScoreTables();
        Write("data/scores.sco", empty);
        testing::internal::CaptureStderr();
        LoadScoreTable();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "corvanel: data/scores.sco is empty; the table starts again from the one the game comes with\n");
        EXPECT_EQ(Shown(), StartingTable());

        NameRecord(0, "ZED|5000");
        WaitForScoreSave();
        std::vector<std::string> expected = StartingTable();
        expected.insert(expected.begin(), "ZED|5000");
        expected.pop_back();
        EXPECT_EQ(PlainLines(Read("data/scores.sco")), expected);
    }
}

TEST_F(KeptRecordsTest, AnEmptyCampaignTableStartsFromTheCampaignsOwn)
{
    Write("data/campaign.sco", "");
    testing::internal::CaptureStderr();
    LoadCampaignScoreTable();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "corvanel: data/campaign.sco is empty; the table starts again from the campaign's own\n");
    EXPECT_EQ(ScoreTableOf(ScoreTableKind::CampaignLevels).ScoreLines.Count(), StartingCampaignLines().Count());
}

struct LeftoverCase {
    const char* name;
    const char* table; // "missing", "empty", "damaged" or "whole"
    bool leftoverWhole;
    bool taken; // the table is then the leftover's
};

class InterruptedSaveLeftover : public KeptRecordsTest, public ::testing::WithParamInterface<LeftoverCase> {};

// A kill between a save's write of FILE.new and its rename leaves FILE.new
// whole beside a table that may be gone, emptied or damaged.
TEST_P(InterruptedSaveLeftover, IsTakenOnlyForALostTableAndOtherwiseGoes)
{
    const LeftoverCase& c = GetParam();
    const std::string whole = Table({"ACE|900", "BEA|500"});
    const std::string leftover = Table({"NEW|950", "ACE|900"});
    const std::string table = std::string(c.table) == "whole"     ? whole
                              : std::string(c.table) == "damaged" ? "\x13\x80\x7f garbage\r\n"
                                                                  : "";
    if (std::string(c.table) != "missing")
        Write("data/scores.sco", table);
    Write("data/scores.sco.new", c.leftoverWhole ? leftover : leftover.substr(0, leftover.size() - 3));

    testing::internal::CaptureStderr();
    RecoverInterruptedSave("data/scores.sco");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists("data/scores.sco.new")) << "a leftover is taken or goes";
    if (c.taken) {
        EXPECT_EQ(Read("data/scores.sco"), leftover);
        EXPECT_EQ(said, "corvanel: data/scores.sco: taken from data/scores.sco.new, which a save cut short had left\n");
    } else {
        EXPECT_EQ(fs::exists("data/scores.sco"), std::string(c.table) != "missing");
        if (fs::exists("data/scores.sco")) {
            EXPECT_EQ(Read("data/scores.sco"), table);
        }
        EXPECT_EQ(said, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptedSaveLeftover,
    ::testing::Values(LeftoverCase{"MissingTable", "missing", true, true},
                      LeftoverCase{"EmptyTable", "empty", true, true},
                      LeftoverCase{"DamagedTable", "damaged", true, true},
                      LeftoverCase{"WholeTableKeepsItsOwn", "whole", true, false},
                      LeftoverCase{"LeftoverCutShortIsNoTable", "missing", false, false},
                      LeftoverCase{"LeftoverCutShortBesideAnEmptyTable", "empty", false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(KeptRecordsTest, ALeftoverOfASaveUnderWayIsNotTouched)
{
    Write("data/scores.sco.new", Table({"NEW|950"}));
    const FileLock anotherCopy("data/scores.sco");
    ASSERT_TRUE(anotherCopy.Held());
    RecoverInterruptedSave("data/scores.sco");
    EXPECT_TRUE(fs::exists("data/scores.sco.new"));
    EXPECT_FALSE(fs::exists("data/scores.sco"));
}

// Another copy of the game holds the table's lock and does not let go (it is
// stopped, or its disk takes seconds to flush). Naming a record does not
// wait for it, nor does showing the other table; the game's end waits a
// bounded time, then leaves the record kept beside the table and says so;
// the next start takes it in once the lock is free.
TEST_F(KeptRecordsTest, ARecordNamedWhileAnotherCopyHoldsTheLockIsKeptAndTakenInNextTime)
{
    Write("data/scores.sco", Table({"ACE|900", "BEA|500", "CAL|100"}));
    LoadScoreTable();
    LoadCampaignScoreTable();
    {
        const FileLock anotherCopy("data/scores.sco");
        ASSERT_TRUE(anotherCopy.Held());

        NameRecord(1, "ZED|700");
        // The frame goes on: nothing above waited, and neither does a swap
        // of the tables while the save waits.
        ShowScoreTableOf(ScoreTableKind::CampaignLevels);
        ShowScoreTableOf(ScoreTableKind::ThreeLevels);
        EXPECT_EQ(Shown()[1], "ZED|700");

        testing::internal::CaptureStderr();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_NO_THROW(FinishScoreSaves(std::chrono::milliseconds(300)));
        const auto waited = std::chrono::steady_clock::now() - start;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_GE(waited, std::chrono::milliseconds(300));
        EXPECT_LT(waited, std::chrono::seconds(5)) << "the end did not give up on the lock";
        EXPECT_NE(said.find("data/scores.sco: another copy of the game kept it locked"), std::string::npos) << said;
        EXPECT_NE(said.find("data/scores.sco.unsaved-"), std::string::npos) << said;
        EXPECT_EQ(PlainLines(Read("data/scores.sco")), (std::vector<std::string>{"ACE|900", "BEA|500", "CAL|100"}));
        ASSERT_EQ(ChangesKeptBeside("data/scores.sco").size(), 1u) << "the record is kept beside the table";
    }

    // The next start, the lock free: the record is in the table shown and,
    // once the start's save is done, in the file; nothing is left beside it.
    ResetScoreWriter();
    ForgetScoreTables();
    LoadScoreTable();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ACE|900", "ZED|700", "BEA|500"}));
    WaitForScoreSave();
    EXPECT_EQ(PlainLines(Read("data/scores.sco")), (std::vector<std::string>{"ACE|900", "ZED|700", "BEA|500"}));
    EXPECT_TRUE(Beside().empty()) << Beside()[0];
}

// While the game runs, a save waits for the lock as long as it is held, and
// is done as soon as it is let go; a record kept beside the table by another
// copy that could not save it goes in with this game's own.
TEST_F(KeptRecordsTest, ASaveWaitsOutTheLockAndTakesInAnotherCopysKeptRecord)
{
    Write("data/scores.sco", Table({"ACE|900", "BEA|500", "CAL|100"}));
    LoadScoreTable();
    {
        const FileLock anotherCopy("data/scores.sco");
        NameRecord(1, "ZED|600");
        ASSERT_FALSE(KeepChangeBeside("data/scores.sco", Table({"YAN|950"})).empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(PlainLines(Read("data/scores.sco")), (std::vector<std::string>{"ACE|900", "BEA|500", "CAL|100"}));
    }
    WaitForScoreSave();
    EXPECT_EQ(PlainLines(Read("data/scores.sco")), (std::vector<std::string>{"YAN|950", "ACE|900", "ZED|600"}));
    TakeSavedScoreTable();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"YAN|950", "ACE|900", "ZED|600"}));
    EXPECT_TRUE(ScoreTable.UnsavedRecords.empty());
    EXPECT_TRUE(Beside().empty()) << Beside()[0];
}

// A save waiting for another copy's lock holds up the saves behind it, but
// never the keeping of their records: a record is on disk beside its table
// within moments of being named, where a kill cannot take it.
TEST_F(KeptRecordsTest, ARecordIsKeptAtOnceEvenBehindASaveThatWaitsForTheLock)
{
    Write("data/scores.sco", Table({"ACE|900", "BEA|500", "CAL|100"}));
    LoadScoreTable();
    const FileLock anotherCopy("data/scores.sco");
    NameRecord(1, "ZED|700");
    NameRecord(1, "YAN|800");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ChangesKeptBeside("data/scores.sco").size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::vector<KeptChange> kept = ChangesKeptBeside("data/scores.sco");
    ASSERT_EQ(kept.size(), 2u) << "the second record waited behind the first one's save";
    EXPECT_EQ(PlainLines(kept[0].Bytes + kept[1].Bytes), (std::vector<std::string>{"ZED|700", "YAN|800"}));
    EXPECT_NO_THROW(FinishScoreSaves(std::chrono::milliseconds(50)));
}
