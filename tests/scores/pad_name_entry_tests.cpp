// A record named with a pad, the arcade way, beside the keyboard's typing;
// and P, which pauses play, still typed as a letter of a pending name.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/screen_flags.h"
#include "game/pause.h"
#include "platform/back_buffer.h"
#include "platform/key_codes.h"
#include "score_screen_run.h"
#include "scores/high_score_screen.h"

namespace {

const std::vector<std::string> TenEntries = {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600",
                                             "FA|500",  "GU|400", "HO|300", "IV|200", "JO|100"};

// The table once a 550 named `name` has gone in as the sixth entry.
std::vector<std::string> With550(const std::string& name)
{
    return {"AL|1000", "BO|900", "CY|800", "DI|700", "ED|600", name + "|550", "FA|500", "GU|400", "HO|300", "IV|200"};
}

void PressAndRelease(HeadlessGame& game, PadButton button)
{
    game.SetPadButton(button, true);
    game.Frame();
    game.SetPadButton(button, false);
    game.Frame();
}

struct NameCase {
    std::string name;
    std::vector<PadButton> buttons; // Start, which keeps the name, follows
    std::string saved;
};

class PadNameEntry : public ::testing::TestWithParam<NameCase> {};

TEST_P(PadNameEntry, UpAndDownCycleRightOrATakeLeftDeletesStartKeeps)
{
    ScoreScreenRun run(TenEntries);
    run.Game().AttachPad();
    run.ShowHighScores(550);
    run.Game().Frame();
    ASSERT_TRUE(NameEntry.NameEntryActive);
    for (PadButton button : GetParam().buttons)
        PressAndRelease(run.Game(), button);
    EXPECT_EQ(run.FileLines(), TenEntries) << "saved before Start";
    PressAndRelease(run.Game(), PadButton::Start);
    EXPECT_FALSE(NameEntry.NameEntryActive);
    EXPECT_EQ(run.FileLines(), With550(GetParam().saved));
}

using B = PadButton;

INSTANTIATE_TEST_SUITE_P(
    Pad, PadNameEntry,
    ::testing::Values(NameCase{"TheFirstUpOnlyShowsTheLetter", {B::Up}, ""},
                      NameCase{"CycledAndTakenWithA", {B::Up, B::Up, B::Up, B::A}, "C"},
                      NameCase{"DownGoesRoundFromAToTheEnd", {B::Down, B::Down, B::Down, B::Right}, "Z"},
                      NameCase{"TakenTwiceForADoubleLetter", {B::Up, B::A, B::A, B::Up, B::Right}, "AAB"},
                      NameCase{"LeftDeletesTheLastLetter", {B::Up, B::A, B::Up, B::A, B::Left}, "A"},
                      NameCase{"SpaceBetweenZAndA", {B::Up, B::A, B::Down, B::Right, B::Up, B::A}, "A A"}),
    [](const auto& test) { return test.param.name; });

// Red pixels of the keyboard's prompt under the table (the system text).
int RedPromptPixels(const BackBuffer& frame)
{
    int red = 0;
    for (int y = 555; y < 585; ++y)
        for (int x = 200; x < 600; ++x)
            red += frame.Pixel(x, y) == 0xF800;
    return red;
}

// The pixels of the cell right after the typed name, on the record's row
// (the sixth, text row 14), and a little below it.
std::vector<uint16_t> CursorCell(const BackBuffer& frame)
{
    constexpr int column = 21;
    std::vector<uint16_t> pixels;
    for (int y = 14 * 21; y < 15 * 21 + 4; ++y)
        for (int x = column * 14; x < (column + 1) * 14; ++x)
            pixels.push_back(frame.Pixel(x, y));
    return pixels;
}

int Differences(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b)
{
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        count += a[i] != b[i];
    return count;
}

// The prompt names the keys or the pad's buttons, after whichever was used
// last; and a still frame shows where the name ends whether the blinking
// letter under the cursor is lit or not.
TEST(PadNamePrompt, FollowsTheLastInputAndTheCursorShowsInEveryFrame)
{
    ScoreScreenRun run(TenEntries);
    run.Game().AttachPad();
    run.ShowHighScores(550);
    run.Game().Frame();
    EXPECT_GT(RedPromptPixels(run.Game().Buffer()), 50);
    const std::vector<uint16_t> noCursor = CursorCell(run.Game().Buffer());

    PressAndRelease(run.Game(), B::Up);
    EXPECT_EQ(RedPromptPixels(run.Game().Buffer()), 0);

    // The letter blinks, sixteen frames lit and sixteen dark; the bar under
    // it stays: the cell differs from the table's without a cursor in both
    // phases.
    std::vector<uint16_t> lit;
    std::vector<uint16_t> dark;
    for (int i = 0; i < 34; ++i) {
        run.Game().Frame();
        const bool on = (NameEntry.PadLetterFrames - 1) / 16 % 2 == 0;
        (on ? lit : dark) = CursorCell(run.Game().Buffer());
    }
    ASSERT_FALSE(lit.empty() || dark.empty());
    EXPECT_GT(Differences(lit, noCursor), 20);
    EXPECT_GT(Differences(dark, noCursor), 5);
    EXPECT_GT(Differences(lit, dark), 20) << "the letter blinks";

    run.Game().Type("k");
    run.Game().Frames(2);
    EXPECT_GT(RedPromptPixels(run.Game().Buffer()), 50);
}

TEST(PadAndKeyboardName, BothWriteTheSameName)
{
    ScoreScreenRun run(TenEntries);
    run.Game().AttachPad();
    run.ShowHighScores(550);
    run.Game().Frame();
    run.Game().Type("bo");
    run.Game().Frames(3);
    PressAndRelease(run.Game(), B::Up);
    PressAndRelease(run.Game(), B::Up);
    PressAndRelease(run.Game(), B::A);
    run.Game().Type("x");
    run.Game().Frames(2);
    EXPECT_EQ(NameEntry.TypedName, "BOBX");
    run.Game().Press(KeyEnter);
    run.Game().Frame();
    EXPECT_EQ(run.FileLines(), With550("BOBX"));
}

TEST(PauseLetter, PIsALetterOfTheNameOnTheTableAndInPlayItAlsoPauses)
{
    ScoreScreenRun run(TenEntries);
    run.ShowHighScores(550);
    run.Game().Frame();
    run.Game().Type("pep");
    run.Game().Frames(4);
    EXPECT_EQ(NameEntry.TypedName, "PEP");
    EXPECT_FALSE(Pause.Paused);

    // Leaving the table saves the name; on the menu P types nothing, and
    // opens nothing.
    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    EXPECT_EQ(run.FileLines(), With550("PEP"));
    run.Game().Type("p");
    run.Game().Frames(2);
    EXPECT_EQ(NameEntry.TypedName, "PEP");
    EXPECT_TRUE(ScreenFlags.MainMenu);

    // In play P pauses, and the name stays as it was saved.
    run.ClickMenuEntry(0);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(run.FileLines(), With550("PEP"));
    run.Game().Type("p");
    run.Game().Frames(3);
    EXPECT_TRUE(Pause.Paused);
    EXPECT_EQ(run.FileLines(), With550("PEP"));
}

} // namespace
