#include <gtest/gtest.h>

#include <string>

#include "core/input_state.h"
#include "core/screen_flags.h"
#include "screen_checks.h"
#include "screens/credits_screen.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

// The credits as they should stand at `offset`: column 11, first line in
// cell row 29, every line moved up by the offset.
void DrawExpectedCredits(BackBuffer& target, double offset)
{
    DrawBackground(target);
    for (int k = 0; k < 14; ++k)
        DrawExpectedText(target, CreditsLines[k], 11.0, 29.0 + k, offset);
}

// The first and last rows of the frame that differ from the background, or
// (-1, -1) when none does.
std::pair<int, int> TextRows(const BackBuffer& frame)
{
    BackBuffer background;
    DrawBackground(background);
    int first = -1, last = -1;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (frame.Pixel(x, y) != background.Pixel(x, y)) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

class CreditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenMenu(game);
        Credits.CreditsScroll = 321.0; // left from an earlier visit
        ClickMenuEntry(game, 4);
    }
    HeadlessGame game{RunFolder()};
};

TEST_F(CreditsTest, PassStartsBelowTheScreenInTheFrameOfTheClick)
{
    ASSERT_TRUE(ScreenFlags.CreditsScreen);
    EXPECT_EQ(TextRows(game.Buffer()), std::make_pair(-1, -1));
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 0.5);
    // Twenty more frames (offset 10.0) still show nothing; the 22nd credits
    // frame, at offset 10.5, shows the first line's top row at 599.
    game.Frames(20);
    EXPECT_EQ(TextRows(game.Buffer()), std::make_pair(-1, -1));
    game.Frame();
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 11.0);
    EXPECT_EQ(TextRows(game.Buffer()), std::make_pair(599, 599));
}

TEST_F(CreditsTest, FramesMatchTheLinesAtTheirOffsets)
{
    const double offsets[] = {10.5, 11.0, 300.0, 300.5, 610.0, 893.5};
    for (double offset : offsets) {
        SCOPED_TRACE(offset);
        Credits.CreditsScroll = offset;
        game.Frame();
        BackBuffer expected;
        DrawExpectedCredits(expected, offset);
        EXPECT_EQ(Differences(game.Buffer(), expected), 0);
        EXPECT_DOUBLE_EQ(Credits.CreditsScroll, offset + 0.5);
    }
}

TEST_F(CreditsTest, LastOffsetShowsTheLastLinesLowerRowsThenAnEmptyFrame)
{
    Credits.CreditsScroll = 893.5;
    game.Frame();
    // The last line spans rows -10 to 10: its lower ten rows at the top.
    const auto [first, last] = TextRows(game.Buffer());
    EXPECT_EQ(first, 0);
    EXPECT_LE(last, 9);
    EXPECT_GT(last, 0);

    game.Frame(); // the background alone, and the pass starts again
    EXPECT_EQ(TextRows(game.Buffer()), std::make_pair(-1, -1));
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 0.0);
    game.Frame();
    EXPECT_EQ(TextRows(game.Buffer()), std::make_pair(-1, -1));
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 0.5);
}

TEST_F(CreditsTest, ReopeningStartsThePassAgain)
{
    game.Frames(400);
    ASSERT_DOUBLE_EQ(Credits.CreditsScroll, 200.5);
    game.Tap(KeyEscape);
    game.Frame();
    ASSERT_TRUE(ScreenFlags.MainMenu);
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 201.0); // the leaving frame still scrolled
    game.Frames(2);
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 201.0); // kept while away
    ClickMenuEntry(game, 4);
    EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 0.5);
    EXPECT_EQ(TextRows(game.Buffer()), std::make_pair(-1, -1));
}

TEST(CreditsLines, RoleNamesLineUpAtTheNineteenthCharacter)
{
    EXPECT_EQ(CreditsLines[0], "             CREDITS:");
    const std::pair<int, std::string> roles[] = {
        {3, "Programming:"}, {5, "Graphics:"}, {7, "Level Design:"}, {9, "Music and sounds:"}};
    for (const auto& [line, label] : roles) {
        SCOPED_TRACE(line);
        const std::string& text = CreditsLines[line];
        ASSERT_GT(text.size(), 18u);
        EXPECT_EQ(text.substr(0, label.size()), label);
        EXPECT_EQ(text.find_first_not_of(' ', label.size()), 18u);
    }
    for (int line : {1, 2, 4, 6, 8, 10, 11, 12})
        EXPECT_TRUE(CreditsLines[line].empty()) << line;
    EXPECT_EQ(CreditsLines[13].substr(0, 2), "  ");
    EXPECT_NE(CreditsLines[13][2], ' ');
}

} // namespace
