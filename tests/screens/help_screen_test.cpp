#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/exceptions.h"
#include "core/font_writer.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "screen_checks.h"
#include "screens/help_screen.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

std::string ThirtyLines()
{
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "line " + std::to_string(i) + " of the help\n";
    return text;
}

struct HelpCase {
    const char* name;
    std::string text;
};

// Each file line drawn in the large font from (29, 43 + 21i): upper-cased,
// characters without a glyph closing up, and what runs past the bottom of
// the screen clipped.
TEST(HelpScreen, LinesStandAtTheirCellsAndCharactersWithoutGlyphCloseUp)
{
    const HelpCase cases[] = {
        {"lower case and an exclamation mark", "go on, eat them all!\n\nmore below"},
        {"apostrophe and question mark", "it's (really) \"you\"?\r\nright"},
        {"thirty lines", ThirtyLines()},
        {"empty file", ""},
    };
    HeadlessGame game(RunFolder());
    OpenMenu(game);
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        HelpLines.SetText(c.text);
        ClickMenuEntry(game, 3);
        ASSERT_TRUE(ScreenFlags.HelpScreen);

        BackBuffer expected;
        DrawBackground(expected);
        for (int i = 0; i < HelpLines.Count(); ++i)
            DrawExpectedText(expected, HelpLines[i], 2.0, 2.0 + i);
        EXPECT_EQ(Differences(game.Buffer(), expected), 0);

        game.Tap(KeyEscape);
        game.Frames(2);
        ASSERT_TRUE(ScreenFlags.MainMenu);
    }
}

// The expected frames above come from the font's cell rules; these pin the
// places a player sees, so that the rules themselves are checked too.
TEST(HelpScreen, FirstCellAndLastVisibleRow)
{
    HeadlessGame game(RunFolder());
    OpenMenu(game);
    HelpLines.SetText(ThirtyLines());
    ClickMenuEntry(game, 3);

    BackBuffer background;
    DrawBackground(background);
    const BackBuffer& frame = game.Buffer();
    auto rowChanged = [&](int y, int left, int right) {
        for (int x = left; x < right; ++x)
            if (frame.Pixel(x, y) != background.Pixel(x, y))
                return true;
        return false;
    };
    auto columnChanged = [&](int x, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            if (frame.Pixel(x, y) != background.Pixel(x, y))
                return true;
        return false;
    };
    // Nothing above the first line or left of its first cell.
    for (int y = 0; y < 43; ++y)
        EXPECT_FALSE(rowChanged(y, 0, 800)) << "row " << y;
    for (int x = 0; x < 29; ++x)
        EXPECT_FALSE(columnChanged(x, 0, 600)) << "column " << x;
    // The first glyph's cell, (29, 43) to (43, 64), is drawn into.
    bool firstCell = false;
    for (int y = 43; y < 64; ++y)
        firstCell = firstCell || rowChanged(y, 29, 43);
    EXPECT_TRUE(firstCell);
    // Line 27 reaches the last row of the screen.
    EXPECT_TRUE(rowChanged(599, 29, 800) || rowChanged(598, 29, 800));
}

// Pixels that differ between two frames inside `area`, and outside it.
std::pair<int, int> DifferencesInAndOut(const BackBuffer& a, const BackBuffer& b, Rect area)
{
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (a.Pixel(x, y) == b.Pixel(x, y))
                continue;
            const bool in = x >= area.Left && x < area.Right && y >= area.Top && y < area.Bottom;
            ++(in ? inside : outside);
        }
    return {inside, outside};
}

// The game's own help text, the campaign closed and then open: closed, the
// help is the file's lines alone and Enter leaves; open, the first page is the
// same with a note in its top corner, Enter turns to the campaign's page, and
// Enter there (or Escape on either) leaves.
TEST(HelpScreen, OnceTheCampaignIsOpenASecondPageTellsIt)
{
    HeadlessGame game(RunFolder());
    ASSERT_TRUE(CampaignMapsRead()) << Campaign.MapError;
    OpenMenu(game);
    ClickMenuEntry(game, 3);
    BackBuffer closed;
    DrawBackground(closed);
    for (int i = 0; i < HelpLines.Count(); ++i)
        DrawExpectedText(closed, HelpLines[i], 2.0, 2.0 + i);
    EXPECT_EQ(Differences(game.Buffer(), closed), 0);
    game.Tap(KeyEnter);
    game.Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu) << "closed, Enter leaves the help as ever";

    Campaign.Unlocked = true;
    // The pointer away from the entries, so that Enter is the keyboard's.
    ClickMenuEntry(game, 3);
    game.MoveMouse(790, 590);
    game.Frame();
    ASSERT_TRUE(ScreenFlags.HelpScreen);
    const Rect note{430, 15, 800, 32};
    const auto [inside, outside] = DifferencesInAndOut(game.Buffer(), closed, note);
    EXPECT_EQ(outside, 0) << "the help text itself is as it was";
    EXPECT_GT(inside, 200) << "the note of the second page";

    game.Tap(KeyEnter);
    game.Frames(2);
    ASSERT_TRUE(ScreenFlags.HelpScreen) << "Enter turns the page";
    BackBuffer campaignPage;
    DrawBackground(campaignPage);
    const auto lines = CampaignHelpLines();
    for (size_t i = 0; i < lines.size(); ++i)
        DrawExpectedText(campaignPage, lines[i], 2.0, 2.0 + static_cast<double>(i));
    EXPECT_EQ(Differences(game.Buffer(), campaignPage), 0);
    game.Frames(3);
    EXPECT_TRUE(ScreenFlags.HelpScreen) << "the same Enter, held, does not leave";
    game.Tap(KeyEnter);
    game.Frames(2);
    EXPECT_TRUE(ScreenFlags.MainMenu);

    // Escape leaves from the first page, and the next visit starts there.
    ClickMenuEntry(game, 3);
    game.Tap(KeyEscape);
    game.Frames(2);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    ClickMenuEntry(game, 3);
    game.MoveMouse(790, 590);
    game.Frame();
    EXPECT_EQ(DifferencesInAndOut(game.Buffer(), closed, note).second, 0);
}

// The campaign's page fits the screen and the font: every character has a
// glyph (one without would close up its line), and no line runs past the
// right edge or the bottom.
TEST(HelpScreen, TheCampaignsPageFitsTheScreenAndTheFont)
{
    const auto lines = CampaignHelpLines();
    EXPECT_LE(2 + static_cast<int>(lines.size()), 600 / 21);
    for (const char* line : lines) {
        const std::string text(line);
        EXPECT_LE(2 + static_cast<int>(text.size()), 800 / 14) << text;
        for (char c : text)
            EXPECT_GE(GlyphIndex(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))), 0)
                << "'" << c << "' in: " << text;
    }
}

class HelpFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldFolder = std::filesystem::current_path();
        folder = std::filesystem::path(TempFolder()) / "help_file";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
        std::filesystem::current_path(folder);
        HelpLines.Clear();
    }
    void TearDown() override
    {
        HelpLines.Clear();
        std::filesystem::current_path(oldFolder);
    }

    std::filesystem::path oldFolder;
    std::filesystem::path folder;
};

TEST_F(HelpFileTest, ReadsEveryLineWhateverItsEnding)
{
    const std::string bytes = std::string("Use the arrows\r\n\r\nEat!\rAvoid walls\nlast") + '\0' + "hidden\n";
    WriteFileFixture("help_file/data/help.dat", bytes);
    LoadHelpText();
    const std::vector<std::string> want = {"Use the arrows", "", "Eat!", "Avoid walls", "last"};
    ASSERT_EQ(HelpLines.Count(), static_cast<int>(want.size()));
    for (int i = 0; i < HelpLines.Count(); ++i)
        EXPECT_EQ(HelpLines[i], want[static_cast<size_t>(i)]);
}

TEST_F(HelpFileTest, MissingFileRaisesTheFileOpenError)
{
    try {
        LoadHelpText();
        FAIL() << "no error raised";
    } catch (const EFOpenError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file data/help.dat");
    }
    EXPECT_EQ(HelpLines.Count(), 0);
}

} // namespace
