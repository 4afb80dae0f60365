/*
 * Checks the help text and the starting score table, in memory and as written to disk. Tests that
 * write files each start from an emptied folder of their own, call the writer on it and compare
 * the bytes or parse them with the game's own loading functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/conversions.h"
#include "core/game_files.h"
#include "files/string_list_file.h"
#include "game_data/media_readers.h"
#include "scores/score_file.h"
#include "support/test_support.h"
#include "tools/game_data/text_files.h"

namespace {

const std::string Alphabet = FontAlphabet;

// Removes what an earlier run left behind, so each caller needs a name of its own. The folder
// comes back empty, without the data subfolder the writers put their files in.
std::string FreshFolder(const std::string& name)
{
    const auto path = std::filesystem::path(TempFolder()) / name;
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

TEST(HelpText, FitsTheScreenAndTheFont)
{
    const auto lines = HelpTextLines();
    EXPECT_LE(lines.size(), 26u);
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 55u) << line;
        // The line is raised to capitals before the lookup, so a small letter passes if its
        // capital is in the alphabet.
        for (char c : AnsiUpperCase(line))
            EXPECT_NE(Alphabet.find(c), std::string::npos) << "'" << c << "' cannot be drawn, in: " << line;
    }
}

TEST(HelpText, ExplainsTheControlsItemsLivesAndNameEntry)
{
    std::string all;
    for (const std::string& line : HelpTextLines())
        all += AnsiUpperCase(line) + " ";
    for (const char* word : {"ARROW", "SPACE", "ESCAPE", "GOOD", "BAD", "10 POINTS", "FOUR SNAKES", "LOWER-CASE", "ENTER"})
        EXPECT_NE(all.find(word), std::string::npos) << word;
}

TEST(HelpText, IsWrittenWithCrLfAfterEveryLine)
{
    const std::string folder = FreshFolder("help");
    WriteHelpFile(folder);
    const std::string bytes = ReadWholeFile(folder + "/data/help.dat");
    std::string expected;
    for (const std::string& line : HelpTextLines())
        expected += line + "\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST(StartingScores, ReadBackAsTenDescendingEntries)
{
    const std::string folder = FreshFolder("scores");
    ASSERT_TRUE(WriteScoreFileIfMissing(folder));
    const std::string path = folder + "/data/scores.sco";
    const std::string bytes = ReadWholeFile(path);
    // Must stop the test here: with fewer than two bytes, the subtraction below would wrap round
    // and substr would throw.
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

    TStringList stored;
    LoadStringList(stored, path);
    ASSERT_EQ(stored.Count(), 10);
    // Starts above any score expected in the table, so the first entry passes; after that, equal
    // neighbours fail as well as rising ones.
    int previous = 1 << 30;
    for (int i = 0; i < stored.Count(); ++i) {
        std::string name, scoreText;
        // ScrambleLine turns the stored line back into readable text here, and the next test uses
        // it to make a stored line.
        SplitScoreLine(ScrambleLine(stored[i]), name, scoreText);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 10u);
        EXPECT_EQ(name, AnsiUpperCase(name));
        for (char c : name)
            EXPECT_TRUE(c >= 'A' && c <= 'Z') << name;
        int32_t score = 0;
        ASSERT_TRUE(TryStrToInt(scoreText, score)) << scoreText;
        // Writing the parsed number again exposes padding: "0500" would come back as "500".
        EXPECT_EQ(IntToStr(score), scoreText) << "the game writes scores without padding";
        EXPECT_LT(score, previous);
        EXPECT_GT(score, 0);
        previous = score;
    }
}

TEST(StartingScores, NeverReplaceThePlayersTable)
{
    const std::string folder = FreshFolder("keep");
    std::filesystem::create_directories(folder + "/data");
    const std::string mine = ScrambleLine("ME|12345") + "\r\n";
    {
        // Binary mode keeps the line ending as written, and the inner block closes the stream, so
        // the bytes are on disk before the writer looks for the file.
        std::ofstream out(folder + "/data/scores.sco", std::ios::binary);
        out << mine;
    }
    EXPECT_FALSE(WriteScoreFileIfMissing(folder));
    EXPECT_EQ(ReadWholeFile(folder + "/data/scores.sco"), mine);
}

}  // namespace
