#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/exceptions.h"
#include "core/screen_flags.h"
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
