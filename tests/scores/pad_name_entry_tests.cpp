// A record named with a pad, the arcade way, beside the keyboard's typing;
// and P, which pauses play, still typed as a letter of a pending name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen_flags.h"
#include "game/pause.h"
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
    ASSERT_TRUE(HighScores.NameEntryActive);
    for (PadButton button : GetParam().buttons)
        PressAndRelease(run.Game(), button);
    EXPECT_EQ(run.FileLines(), TenEntries) << "saved before Start";
    PressAndRelease(run.Game(), PadButton::Start);
    EXPECT_FALSE(HighScores.NameEntryActive);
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
    EXPECT_EQ(HighScores.TypedName, "BOBX");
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
    EXPECT_EQ(HighScores.TypedName, "PEP");
    EXPECT_FALSE(Pause.Paused);

    // Leaving the table saves the name; on the menu P types nothing, and
    // opens nothing.
    run.Game().Tap(KeyEscape);
    run.Game().Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    EXPECT_EQ(run.FileLines(), With550("PEP"));
    run.Game().Type("p");
    run.Game().Frames(2);
    EXPECT_EQ(HighScores.TypedName, "PEP");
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
