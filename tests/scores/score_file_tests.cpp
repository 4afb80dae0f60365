// The scrambled score file: the key, loading, saving byte for byte, safe
// replacement of the old file, and splitting of a plain line.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/exceptions.h"
#include "files/safe_file.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Scrambles on its own, so that a fault in ScrambleLine cannot hide in the
// fixtures it is checked against.
std::string Scrambled(const std::string& plain)
{
    // 'A' (0x41) becomes 0xE6. XOR with one fixed byte undoes itself, so length and positions stay
    // the same.
    std::string out;
    for (char c : plain)
        out.push_back(static_cast<char>(static_cast<unsigned char>(c) ^ 0xA7));
    return out;
}

// Copies the list into a vector, which gtest can compare as a whole and print on failure.
std::vector<std::string> Lines(const TStringList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

// Each test works in a folder of its own with a data/ folder, as the game
// does in its run folder.
class ScoreFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Names of parameterised tests contain slashes, such as "Files/ScoreFileRoundTrip", which
        // would nest folders. With dashes instead, a test gets one flat folder.
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '-';
        folder_ = fs::path(TempFolder()) / name;
        // A run that broke off before TearDown may have left its folder behind, and an old score
        // file in it would spoil the test.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data");
        // The score file is opened by a path relative to the current folder, so the test has to
        // move there. The old folder is noted first for TearDown to return to.
        oldFolder_ = fs::current_path();
        fs::current_path(folder_);
        ScoreTable.ScoreLines.Clear();
        ScoreTable.StoredScoreLines.Clear();
    }

    void TearDown() override
    {
        // The hook is global and would go on throwing in later tests if a test ended before
        // clearing it.
        SaveStepHook = nullptr;
        // Leave the folder before deleting it: Windows refuses to remove the current folder, and
        // elsewhere the process would be left in one that is gone.
        fs::current_path(oldFolder_);
        fs::remove_all(folder_);
    }

    // Binary mode matters here and in ReadScoreFile: text mode on Windows would translate line
    // ends, and these tests compare bytes.
    static void WriteScoreFile(const std::string& bytes)
    {
        std::ofstream file("data/scores.sco", std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // A missing file reads as an empty string, so a test that needs the file to exist has to check
    // that separately.
    static std::string ReadScoreFile()
    {
        std::ifstream file("data/scores.sco", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    static std::string ThreeLineFile()
    {
        return Scrambled("ACE|900") + "\r\n" + Scrambled("BEA|500") + "\r\n" + Scrambled("CAL|100") + "\r\n";
    }

private:
    fs::path folder_;
    fs::path oldFolder_;
};

TEST(ScrambleLineTest, XorsEveryCharacterWithTheFileKey)
{
    // The shipped table and every saved one were written with this key; a
    // changed key would turn old files into noise.
    EXPECT_EQ(ScoreKey, 0xA7);
    // Worked by hand from the key: '|' is 0x7C and 0x7C ^ 0xA7 = 0xDB, '3' is 0x33 and gives 0x94.
    EXPECT_EQ(ScrambleLine("ACE|350"), "\xE6\xE4\xE2\xDB\x94\x92\x97");
    EXPECT_EQ(ScrambleLine(""), "");
}

TEST(ScrambleLineTest, AppliedTwiceGivesEveryByteBack)
{
    // All 256 values are tried, zero included, and the size check catches a scrambler that stops
    // at a zero byte.
    std::string all;
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    EXPECT_EQ(ScrambleLine(ScrambleLine(all)), all);
    EXPECT_EQ(ScrambleLine(all).size(), all.size());
}

// In the file a zero byte cuts the table and CR or LF ends a line. Only 0xA7, 0xAA and 0xAD
// scramble to these (0xAA ^ 0xA7 = 0x0D), and all three lie above the ASCII range, so ASCII names
// and scores cannot break a line apart.
TEST(ScrambleLineTest, NoPlainCharacterBecomesALineEndOrTheEndOfText)
{
    std::string plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 |-\\]^_`";
    for (char c : ScrambleLine(plain)) {
        EXPECT_NE(c, '\0');
        EXPECT_NE(c, '\n');
        EXPECT_NE(c, '\r');
    }
}

// savedBytes is kept apart from fileBytes because loading accepts several line ends while saving
// writes CR LF only.
struct FileCase {
    const char* name;
    std::string fileBytes;
    std::vector<std::string> plainLines;
    std::string savedBytes;
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<FileCase> FileCases()
{
    // The last entry has an empty name, so a line starting with the bar is carried through the
    // round trip too.
    const std::vector<std::string> ten = {"ACE|1000", "BEA|900", "CAL|800", "DOT|700", "EVE|600",
                                          "FAY|500",  "GUS|400", "HAL|300", "IVY|200", "|100"};
    std::string tenBytes;
    for (const auto& line : ten)
        tenBytes += Scrambled(line) + "\r\n";

    const std::string a = Scrambled("ACE|900");
    const std::string b = Scrambled("BEA|500");
    const std::string c = Scrambled("CAL|100");
    // Where the two byte strings differ, the save has normalised the file. After a zero byte the
    // third entry is lost for good, as it never reaches the plain lines. An empty entry scrambles
    // to nothing and shows up as two line ends in a row.
    return {
        {"TenLinesWrittenBackUnchanged", tenBytes, ten, tenBytes},
        {"LoneCrAndLoneLfBecomeCrLf", a + "\r" + b + "\n" + c + "\r\n", {"ACE|900", "BEA|500", "CAL|100"},
         a + "\r\n" + b + "\r\n" + c + "\r\n"},
        {"MissingLineEndAfterLastLineIsAdded", a + "\r\n" + b, {"ACE|900", "BEA|500"}, a + "\r\n" + b + "\r\n"},
        {"ByteZeroCutsTheTable", a + "\r\n" + b + std::string(1, '\0') + c + "\r\n", {"ACE|900", "BEA|500"},
         a + "\r\n" + b + "\r\n"},
        {"EmptyLineIsAnEntry", a + "\r\n\r\n" + c + "\r\n", {"ACE|900", "", "CAL|100"},
         a + "\r\n\r\n" + c + "\r\n"},
        // An empty file is a lost table, not one of no entries: see
        // kept_records_tests.cpp.
    };
}

// ScoreFileTest is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class ScoreFileRoundTrip : public ScoreFileTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ScoreFileRoundTrip, LoadsPlainLinesAndSavesTheFileBackOnDiskAndInMemory)
{
    const FileCase& c = GetParam();
    WriteScoreFile(c.fileBytes);

    LoadScoreTable();
    EXPECT_EQ(Lines(ScoreTable.ScoreLines), c.plainLines);
    // The stored lines must match the plain ones index by index, each in its scrambled form.
    std::vector<std::string> stored;
    for (const auto& line : c.plainLines)
        stored.push_back(Scrambled(line));
    EXPECT_EQ(Lines(ScoreTable.StoredScoreLines), stored);

    // Saved into a folder without the old file, which the save makes anew.
    fs::remove("data/scores.sco");
    SaveScoreTable();
    EXPECT_TRUE(fs::is_regular_file("data/scores.sco"));
    EXPECT_EQ(ReadScoreFile(), c.savedBytes);

    // The same round trip without the disk.
    ScoreTable = {};
    LoadScoreTableFromText(c.fileBytes);
    EXPECT_EQ(Lines(ScoreTable.ScoreLines), c.plainLines);
    EXPECT_EQ(Lines(ScoreTable.StoredScoreLines), stored);
    // Emptied on purpose: if ScoreTableText used the stored lines instead of rebuilding them from
    // ScoreLines, the next two checks would fail.
    ScoreTable.StoredScoreLines.Clear();
    EXPECT_EQ(ScoreTableText(), c.savedBytes);
    EXPECT_EQ(Lines(ScoreTable.StoredScoreLines), stored) << "the stored lines are rebuilt as a save rebuilds them";
}

INSTANTIATE_TEST_SUITE_P(Files, ScoreFileRoundTrip, ::testing::ValuesIn(FileCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScoreFileTest, SaveWritesTheChangedPlainLinesScrambled)
{
    WriteScoreFile(ThreeLineFile());
    LoadScoreTable();

    // What the high-score screen does to the table: a record in front of
    // the second entry, the last one dropped, then the name confirmed.
    ScoreTable.ScoreLines.Insert(1, "|700");
    // After the insertion there are four lines, so index 3 is "CAL|100", the old last entry.
    ScoreTable.ScoreLines.Delete(3);
    ScoreTable.ScoreLines.Set(1, "ZED|700");
    SaveScoreTable();

    EXPECT_EQ(ReadScoreFile(), Scrambled("ACE|900") + "\r\n" + Scrambled("ZED|700") + "\r\n" + Scrambled("BEA|500") + "\r\n");
    EXPECT_EQ(ScoreTable.StoredScoreLines[1], Scrambled("ZED|700"));

    // Cleared so that the comparison below can only pass with lines read from the file.
    ScoreTable.ScoreLines.Clear();
    LoadScoreTable();
    EXPECT_EQ(Lines(ScoreTable.ScoreLines), (std::vector<std::string>{"ACE|900", "ZED|700", "BEA|500"}));
}

TEST_F(ScoreFileTest, MissingFileRaisesTheOpenErrorAndLeavesTheTableEmpty)
{
    // Only EFOpenError is caught. An exception of another type leaves the test body and fails it.
    try {
        LoadScoreTable();
        FAIL() << "no error for a missing score file";
    } catch (const EFOpenError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file data/scores.sco");
    }
    EXPECT_EQ(ScoreTable.ScoreLines.Count(), 0);
    EXPECT_EQ(ScoreTable.StoredScoreLines.Count(), 0);
}

TEST_F(ScoreFileTest, SaveThatCannotCreateTheFileRaisesAndKeepsTheTable)
{
    WriteScoreFile(ThreeLineFile());
    LoadScoreTable();
    ScoreTable.ScoreLines.Set(0, "ZED|900");

    // A plain file where the data folder should be: nothing can be created
    // in it, whoever runs the game.
    fs::remove_all("data");
    // The temporary stream closes at the end of this statement, so the plain file is in place
    // before the save is tried.
    std::ofstream("data") << "not a folder";

    try {
        SaveScoreTable();
        FAIL() << "no error for a save that cannot be made";
    } catch (const EFCreateError& error) {
        EXPECT_STREQ(error.what(), "Cannot create file data/scores.sco");
    }
    // The unsaved change must survive in memory, or a later save would have nothing to write.
    EXPECT_EQ(Lines(ScoreTable.ScoreLines), (std::vector<std::string>{"ZED|900", "BEA|500", "CAL|100"}));
    EXPECT_TRUE(fs::is_regular_file("data"));
}

class InterruptedSave : public ScoreFileTest, public ::testing::WithParamInterface<SaveStep> {};

TEST_P(InterruptedSave, LeavesTheOldFileWholeAndTheNextSaveWorks)
{
    const std::string oldBytes = ThreeLineFile();
    WriteScoreFile(oldBytes);
    LoadScoreTable();
    ScoreTable.ScoreLines.Set(0, "ZED|900");

    const SaveStep crashAt = GetParam();
    // Throws at the one chosen step and lets the others pass, so the save breaks off at a known
    // point.
    SaveStepHook = [crashAt](SaveStep step) {
        if (step == crashAt)
            throw std::runtime_error("power cut");
    };
    EXPECT_ANY_THROW(SaveScoreTable());
    // The hook must go before the second save, which would otherwise break off at the same step.
    SaveStepHook = nullptr;

    // All the chosen steps come before the new file takes the old one's place, so the old bytes
    // must still be there in full.
    EXPECT_EQ(ReadScoreFile(), oldBytes);
    SaveScoreTable();
    EXPECT_EQ(ReadScoreFile(), Scrambled("ZED|900") + "\r\n" + Scrambled("BEA|500") + "\r\n" + Scrambled("CAL|100") + "\r\n");
}

// No name generator is given, so gtest numbers the cases from 0: a failure in /3 is BeforeRename.
INSTANTIATE_TEST_SUITE_P(Steps, InterruptedSave,
                         ::testing::Values(SaveStep::BeforeWrite, SaveStep::AfterWrite, SaveStep::AfterFlush,
                                           SaveStep::BeforeRename));

struct SplitCase {
    std::string line;
    std::string name;
    std::string scoreText;
};

TEST(SplitScoreLineTest, SplitsAtTheFirstBarAndTheViewsAgree)
{
    // Without a bar the whole line counts as score text and the name is empty. With two bars the
    // second stays in the score text, as in "B|7".
    const SplitCase cases[] = {
        {"ACE|350", "ACE", "350"},
        {"|350", "", "350"},
        {"ACE", "", "ACE"},
        {"A|B|7", "A", "B|7"},
        {"ACE|", "ACE", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        // Filled beforehand so that an output the split forgets to set is noticed, above all where
        // an empty string is expected.
        std::string name = "old";
        std::string scoreText = "old";
        SplitScoreLine(c.line, name, scoreText);
        EXPECT_EQ(name, c.name) << c.line;
        EXPECT_EQ(scoreText, c.scoreText) << c.line;
        EXPECT_EQ(ScoreNameOf(c.line), c.name) << c.line;
        EXPECT_EQ(ScoreTextOf(c.line), c.scoreText) << c.line;
    }
}

} // namespace
