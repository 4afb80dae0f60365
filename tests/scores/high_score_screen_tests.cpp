// The high-score screen in the running game: what it draws, and the road of
// a record from the end of a game through name entry to the saved file.
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "platform/application.h"
#include "platform/key_codes.h"
#include "score_screen_run.h"
#include "scores/high_score_screen.h"
#include "scores/score_file.h"

namespace {

const std::vector<std::string> TenEntries = {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600",
                                             "FA|500",  "GU|400", "HO|300", "IV|200", "JO|100"};

// The table once a 550 has gone in as the sixth entry.
const std::vector<std::string> With550 = {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600",
                                          "|550",    "FA|500", "GU|400", "HO|300", "IV|200"};

std::vector<std::string> TableLines()
{
    std::vector<std::string> out;
    for (int i = 0; i < ScoreTable.ScoreLines.Count(); ++i)
        out.push_back(ScoreTable.ScoreLines[i]);
    return out;
}

std::vector<std::string> WithLine(std::vector<std::string> lines, int index, const std::string& line)
{
    lines[static_cast<size_t>(index)] = line;
    return lines;
}

struct Row {
    std::string numberAndName;
    std::string score;
};

struct LayoutCase {
    const char* name;
    std::vector<std::string> table;
    int32_t score;
    std::string typed;
    std::vector<Row> rows;
    int nameRow;             // text row of the typed name, -1 when no entry is pending
    std::string visibleName; // the glyphs the typed name shows
};

// Failures name the case instead of dumping its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<LayoutCase> LayoutCases()
{
    return {
        {"RecordRowWithTypedName", TenEntries, 550, "ab",
         {{"1.  AL", "1000"}, {"2.  BO", "900"}, {"3.  CY", "800"}, {"4.  DI", "700"}, {"5.  ED", "600"},
          {"6.  ", "550"}, {"7.  FA", "500"}, {"8.  GU", "400"}, {"9.  HO", "300"}, {"10. IV", "200"}},
         14, "AB"},
        {"TableWithoutRecord", TenEntries, 0, "",
         {{"1.  AL", "1000"}, {"2.  BO", "900"}, {"3.  CY", "800"}, {"4.  DI", "700"}, {"5.  ED", "600"},
          {"6.  FA", "500"}, {"7.  GU", "400"}, {"8.  HO", "300"}, {"9.  IV", "200"}, {"10. JO", "100"}},
         -1, ""},
        // A character the font cannot show is refused: it takes no place.
        {"NewBestRefusesCharactersTheFontCannotShow", {"AL|1000", "BO|900", "CY|800"}, 1001, "a\\b",
         {{"1.  ", "1001"}, {"2.  AL", "1000"}, {"3. BO", "900"}}, 9, "AB"},
        // Damaged scores are shown as they stand, letters the font has included.
        {"DamagedScoresDrawnUnchanged", {"AL|1000", "XX|12a", "ZZ|A7"}, 0, "",
         {{"1.  AL", "1000"}, {"2.  XX", "12a"}, {"3. ZZ", "A7"}}, -1, ""},
    };
}

class HighScoreLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(HighScoreLayout, FrameShowsTheTableInItsCells)
{
    const LayoutCase& c = GetParam();
    ScoreScreenRun run(c.table);
    run.ShowHighScores(c.score);
    run.Game().Frame();
    run.Game().Type(c.typed);
    run.Game().Frames(static_cast<int>(c.typed.size()) + 1);

    BackBuffer background;
    background.Fill(0);
    const SpriteSheet& picture = Assets.MenuBackground;
    background.Copy(picture, 0, 0, Rect{0, 0, picture.Width(), picture.Height()});

    // Cell (c, r) starts at pixel (14c + 1, 21r + 1): rows at (239, 190 + 21k),
    // scores ending in column 37 (pixel 519), the typed name at column 21.
    BackBuffer expected;
    expected.Fill(0);
    expected.Copy(picture, 0, 0, Rect{0, 0, picture.Width(), picture.Height()});
    DrawExpectedText(expected, "HIGH SCORES:", 22, 6);
    for (size_t k = 0; k < c.rows.size(); ++k) {
        DrawExpectedText(expected, c.rows[k].numberAndName, 17, 9 + static_cast<int>(k));
        DrawExpectedRightAligned(expected, c.rows[k].score, 37, 9 + static_cast<int>(k));
    }
    if (c.nameRow >= 0) {
        DrawExpectedText(expected, c.visibleName, 21, c.nameRow);
        expected.SystemText("TYPE YOUR NAME AND PRESS ENTER", 240, 560, Colour{255, 0, 0});
    }

    const int differences = Differences(run.Game().Buffer(), expected);
    EXPECT_EQ(differences, 0);
    if (differences != 0) {
        // Kept outside the test folder, which goes when the program ends.
        const std::string stem = (std::filesystem::temp_directory_path() / c.name).string();
        run.Game().SavePng(stem + "-frame.png");
        expected.SavePng(stem + "-expected.png");
        ADD_FAILURE() << "frames kept as " << stem << "-frame.png and -expected.png";
    }
    // The comparison means something only if the text shows at all.
    EXPECT_GT(Differences(expected, background), 500);
    EXPECT_EQ(NameEntry.TypedName, c.visibleName);
}

INSTANTIATE_TEST_SUITE_P(Tables, HighScoreLayout, ::testing::ValuesIn(LayoutCases()),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(HighScoreFlow, EnterHeldWhenTheRecordGoesInSavesAnEmptyName)
{
    ScoreScreenRun run(TenEntries);
    run.ShowHighScores(550);
    run.Game().Press(KeyEnter);
    run.Game().Frame();

    EXPECT_EQ(run.FileLines(), With550);
    EXPECT_TRUE(NameEntry.RecordInserted);
    EXPECT_FALSE(NameEntry.NameEntryActive);
}

TEST(HighScoreFlow, TypedNameIsSavedOnEnter)
{
    ScoreScreenRun run(TenEntries);
    run.ShowHighScores(550);
    run.Game().Frame();
    run.Game().Type("ace");
    run.Game().Frames(4);
    EXPECT_EQ(run.FileBytes(), ScoreFileBytes(TenEntries)) << "saved before Enter";

    run.Game().Press(KeyEnter);
    run.Game().Frame();
    EXPECT_EQ(run.FileLines(), WithLine(With550, 5, "ACE|550"));
    EXPECT_TRUE(Application.ShownErrors.empty());
}

// Leaving the table keeps the record as typed so far; the keys pressed on
// the menus are theirs and never reach the name.
TEST(HighScoreFlow, EscapeSavesTheEntryAndMenuKeysLeaveItAlone)
{
    ScoreScreenRun run(TenEntries);
    run.ShowHighScores(550);
    run.Game().Frame();
    run.Game().Type("a");
    run.Game().Frame();

    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    ASSERT_FALSE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(NameEntry.NameEntryActive);
    EXPECT_EQ(run.FileLines(), WithLine(With550, 5, "A|550"));

    run.Game().Type("bc");
    run.Game().Frames(3);
    EXPECT_EQ(NameEntry.TypedName, "A");

    run.ClickMenuEntry(1);
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(NameEntry.NameEntryActive);
    EXPECT_EQ(TableLines(), WithLine(With550, 5, "A|550"));
    EXPECT_EQ(run.FileLines(), WithLine(With550, 5, "A|550"));
}

TEST(HighScoreFlow, SaveThatFailsIsShownAndTheGameGoesOn)
{
    ScoreScreenRun run(TenEntries);
    run.ShowHighScores(550);
    run.Game().Frame();
    run.Game().Type("z");
    run.Game().Frame();

    // A plain file in place of the data folder: no new file can be made
    // there, whoever runs the game.
    std::filesystem::remove_all(run.Folder() / "data");
    std::ofstream(run.Folder() / "data") << "not a folder";

    // Enter hands the table to the writer thread; the failure comes out of
    // the next frame, which ends there without its flip.
    const int presented = run.Game().FramesPresented();
    run.Game().Press(KeyEnter);
    run.Game().Frame();
    EXPECT_TRUE(Application.ShownErrors.empty());
    EXPECT_EQ(run.Game().FramesPresented(), presented + 1);
    run.Game().Frame();
    EXPECT_EQ(Application.ShownErrors, std::vector<std::string>{"Cannot create file data/scores.sco"});
    EXPECT_EQ(run.Game().FramesPresented(), presented + 1) << "the failed frame was flipped";
    EXPECT_EQ(TableLines(), WithLine(With550, 5, "Z|550"));
    EXPECT_FALSE(NameEntry.NameEntryActive);

    run.Game().Release(KeyEnter);
    run.Game().Frame();
    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_TRUE(run.Game().Running());
    EXPECT_EQ(run.Game().FramesPresented(), presented + 4);
    EXPECT_EQ(Application.ShownErrors.size(), 1u) << "the save was tried again";
}

struct TwoGamesCase {
    const char* name;
    int32_t secondScore;
    std::vector<std::string> savedAfterTheSecondGame;
};

// A record left unnamed with Escape, then a new game: the first record is
// saved as far as its name was typed when the new game starts, and the new
// game's score is checked against the table as it stands then.
TEST(HighScoreFlow, APendingRecordIsSavedByANewGameWhoseScoreIsCheckedToo)
{
    const TwoGamesCase cases[] = {
        {"second game best of all", 1950,
         {"B|1950", "AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "A|550", "FA|500", "GU|400", "HO|300"}},
        {"second game below the first", 520,
         {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "A|550", "B|520", "FA|500", "GU|400", "HO|300"}},
        {"second game equal to the first", 550,
         {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "A|550", "B|550", "FA|500", "GU|400", "HO|300"}},
        {"second game without a record", 200,
         {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", "A|550", "FA|500", "GU|400", "HO|300", "IV|200"}},
    };
    for (const TwoGamesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoreScreenRun run(TenEntries);
        run.ShowHighScores(550);
        run.Game().Frame();
        run.Game().Type("a");
        run.Game().Frame();
        run.Game().Tap(KeyEscape);
        run.Game().Frames(2);
        ASSERT_TRUE(ScreenFlags.MainMenu);
        EXPECT_EQ(run.FileLines(), WithLine(With550, 5, "A|550")) << "saved as the table was left";

        run.ClickMenuEntry(0);
        ASSERT_TRUE(ScreenFlags.PlayScreen);
        EXPECT_EQ(run.FileLines(), WithLine(With550, 5, "A|550")) << "the first record, as the new game starts";
        EXPECT_FALSE(NameEntry.NameEntryActive);

        Game.Score = c.secondScore; // what the new game scored
        run.Game().Tap(KeyEscape);
        run.Game().Frames(2);
        ASSERT_TRUE(ScreenFlags.HighScoreScreen);
        run.Game().Type("b");
        run.Game().Frame();
        run.Game().Press(KeyEnter);
        run.Game().Frame();
        run.Game().Release(KeyEnter);
        run.Game().Frame();

        // Read back as the next start of the game reads it.
        LoadScoreTable();
        EXPECT_EQ(TableLines(), c.savedAfterTheSecondGame);
        EXPECT_EQ(run.FileLines(), c.savedAfterTheSecondGame);
    }
}

TEST(HighScoreFlow, OneRecordPerGameAndAnotherInALaterGame)
{
    ScoreScreenRun run(TenEntries);
    run.ShowHighScores(550);
    run.Game().Press(KeyEnter);
    run.Game().Frame();
    run.Game().Release(KeyEnter);
    run.Game().Frame();
    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);

    // Back to the table without a new game: the same Score does not enter twice.
    run.ClickMenuEntry(1);
    run.Game().Frame();
    EXPECT_EQ(TableLines(), With550);
    EXPECT_FALSE(NameEntry.NameEntryActive);
    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);

    run.ClickMenuEntry(0);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    Game.Score = 950;
    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_TRUE(NameEntry.NameEntryActive);
    EXPECT_EQ(NameEntry.NewRecordIndex, 1);

    run.Game().Type("b");
    run.Game().Frame();
    run.Game().Press(KeyEnter);
    run.Game().Frame();
    EXPECT_EQ(run.FileLines(), (std::vector<std::string>{"AL|1000", "B|950", "BO|900", "CY|800", "DI|700",
                                                         "ED|600", "|550", "FA|500", "GU|400", "HO|300"}));
}

} // namespace
