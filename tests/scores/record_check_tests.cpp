// The record check: where a game's Score enters the table, and when the
// check runs again for a new game.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "game/playfield.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"

namespace {

std::vector<std::string> TableLines()
{
    std::vector<std::string> out;
    for (int i = 0; i < ScoreTable.ScoreLines.Count(); ++i)
        out.push_back(ScoreTable.ScoreLines[i]);
    return out;
}

// Replaces the plain lines alone. StoredScoreLines keeps whatever it held, so these tests compare
// through TableLines and never through the stored form.
void SetTable(const std::vector<std::string>& lines)
{
    ScoreTable.ScoreLines.Clear();
    for (const auto& line : lines)
        ScoreTable.ScoreLines.Add(line);
}

// Scores fall by 100 per entry, so 550 lands between two entries while 500 and 100 tie with one.
// The cases rely on these gaps.
const std::vector<std::string> TenEntries = {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600",
                                             "FA|500",  "GU|400", "HO|300", "IV|200", "JO|100"};

struct RecordCase {
    const char* name;
    std::vector<std::string> table;
    int32_t score;
    int expectedIndex; // -1: no record
    std::vector<std::string> expectedTable;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<RecordCase> RecordCases()
{
    // A record that gets in leaves the table as long as it was, because the last entry drops out.
    // Its line starts with the bar, as no name has been typed yet: 0 against {"AL|50", "BO|-5"}
    // gives {"AL|50", "|0"}. The damaged 99999999999 is a number, but too large for an int32_t.
    return {
        {"InFrontOfFirstLowerEntry", TenEntries, 550, 5,
         {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "|550", "FA|500", "GU|400", "HO|300", "IV|200"}},
        {"EqualScoreStaysAbove", TenEntries, 500, 6,
         {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "FA|500", "|500", "GU|400", "HO|300", "IV|200"}},
        {"NewBest", TenEntries, 1001, 0,
         {"|1001", "AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "FA|500", "GU|400", "HO|300", "IV|200"}},
        {"JustAboveTheLast", TenEntries, 101, 9,
         {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "FA|500", "GU|400", "HO|300", "IV|200", "|101"}},
        {"EqualToTheLastDoesNotEnter", TenEntries, 100, -1, TenEntries},
        {"NoGamePlayedDoesNotEnter", TenEntries, 0, -1, TenEntries},
        {"NegativeEntryIsBeatenByZero", {"AL|50", "BO|-5"}, 0, 1, {"AL|50", "|0"}},
        {"EmptyTable", {}, 5000, -1, {}},
        // Damaged scores are never beaten and never move; the record goes
        // in front of the next entry with a real score.
        {"DamagedScoresAreSkipped", {"AL|1000", "XX|abc", "YY|99999999999", "ZZ|", "BO|500", "CY|100"}, 600, 4,
         {"AL|1000", "XX|abc", "YY|99999999999", "ZZ|", "|600", "BO|500"}},
        {"OnlyDamagedScores", {"XX|abc", "NOBAR"}, 50, -1, {"XX|abc", "NOBAR"}},
    };
}

class RecordCheck : public ::testing::TestWithParam<RecordCase> {
protected:
    // The check works on globals, and a RecordInserted left set by an earlier case would keep it
    // from running at all.
    void SetUp() override { ResetAllGameState(); }
};

TEST_P(RecordCheck, InsertsInFrontOfTheFirstLowerEntryAndDropsTheLast)
{
    const RecordCase& c = GetParam();
    SetTable(c.table);
    Game.Score = c.score;

    CheckForRecord();

    EXPECT_EQ(TableLines(), c.expectedTable);
    // An expectedIndex of -1 means both flags must stay down. NewRecordIndex is then not compared,
    // since it points at no record.
    const bool inserted = c.expectedIndex >= 0;
    EXPECT_EQ(NameEntry.RecordInserted, inserted);
    EXPECT_EQ(NameEntry.NameEntryActive, inserted);
    if (inserted) {
        EXPECT_EQ(NameEntry.NewRecordIndex, c.expectedIndex);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, RecordCheck, ::testing::ValuesIn(RecordCases()),
                         [](const auto& test) { return std::string(test.param.name); });

// The second score, 5000, beats all ten entries and would go in at index 0. An unchanged table
// with the index still 5 shows that the first insertion, not a low score, stopped the second
// check.
TEST(RecordCheckOnce, AnInsertedRecordStopsFurtherChecks)
{
    ResetAllGameState();
    SetTable(TenEntries);
    Game.Score = 550;
    CheckForRecord();
    const auto afterFirst = TableLines();

    Game.Score = 5000;
    CheckForRecord();
    EXPECT_EQ(TableLines(), afterFirst);
    EXPECT_EQ(NameEntry.NewRecordIndex, 5);
}

struct ResetCase {
    const char* name;
    NameEntryState before;
    NameEntryState after;
};

// A record still being named when a new game starts is saved first, which
// the high-score screen's tests follow to the file.
TEST(ResetRecordCheckForNewGameTest, EveryNewGameStartsChecking)
{
    // The second case fixes what a reset leaves alone: the index 4 survives, while the typed name
    // is emptied and the inserted flag falls.
    const ResetCase cases[] = {
        {"checking", {false, false, 0, "", 0}, {false, false, 0, "", 0}},
        {"done starts checking again", {true, false, 4, "ABC", 0}, {false, false, 4, "", 0}},
    };
    for (const auto& c : cases) {
        NameEntry = c.before;
        ResetRecordCheckForNewGame();
        // Both cases run in one test, so the streamed name tells which of them failed.
        EXPECT_EQ(NameEntry.RecordInserted, c.after.RecordInserted) << c.name;
        EXPECT_EQ(NameEntry.NameEntryActive, c.after.NameEntryActive) << c.name;
        EXPECT_EQ(NameEntry.NewRecordIndex, c.after.NewRecordIndex) << c.name;
        EXPECT_EQ(NameEntry.TypedName, c.after.TypedName) << c.name;
        EXPECT_EQ(NameEntry.TypedLength, c.after.TypedLength) << c.name;
    }
}

} // namespace
