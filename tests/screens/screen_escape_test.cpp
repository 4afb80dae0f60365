#include <gtest/gtest.h>

#include "core/input_state.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "screen_checks.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

struct ScreenCase {
    const char* name;
    int entry;
    bool ScreenFlagSet::*flag;
};

class ScreenEscapeTest : public ::testing::TestWithParam<ScreenCase> {};

// Options, help, credits and more games leave on Escape even while KeyLatch
// is on, and hand the menu a latch that keeps the held key from quitting.
TEST_P(ScreenEscapeTest, EscapeLeadsBackToAMenuThatWaitsForAFreshPress)
{
    const ScreenCase param = GetParam();
    HeadlessGame game(RunFolder());
    OpenMenu(game);
    ClickMenuEntry(game, param.entry);
    game.Frames(3);
    ASSERT_TRUE(ScreenFlags.*param.flag);
    ASSERT_FALSE(ScreenFlags.MainMenu);

    Input.KeyLatch = true;
    game.Press(KeyEscape);
    game.Frame();
    EXPECT_FALSE(ScreenFlags.*param.flag);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_TRUE(Input.KeyLatch);

    game.Frames(5); // held
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_TRUE(game.Running());

    game.Release(KeyEscape);
    game.Frame();
    game.Press(KeyEscape);
    game.Frame();
    EXPECT_FALSE(game.Running());
    EXPECT_FALSE(ScreenFlags.*param.flag);
}

INSTANTIATE_TEST_SUITE_P(TextAndOptionScreens, ScreenEscapeTest,
                         ::testing::Values(ScreenCase{"Options", 2, &ScreenFlagSet::OptionsScreen},
                                           ScreenCase{"Help", 3, &ScreenFlagSet::HelpScreen},
                                           ScreenCase{"Credits", 4, &ScreenFlagSet::CreditsScreen},
                                           ScreenCase{"MoreGames", 5, &ScreenFlagSet::MoreGamesScreen}),
                         [](const auto& test) { return std::string(test.param.name); });

// The ways out a player tries on the screens that only show something:
// Enter (either), Space and a click leave as Escape does; the menu that
// comes back takes none of them as its own.
enum class Way { Enter, KeypadEnter, Space, Click };

struct LeaveCase {
    const char* name;
    int entry;
    bool ScreenFlagSet::*flag;
    Way way;
};

class ScreenLeaveTest : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(ScreenLeaveTest, EnterSpaceOrAClickLeadBackToTheMenu)
{
    const LeaveCase param = GetParam();
    HeadlessGame game(RunFolder());
    OpenMenu(game);
    ClickMenuEntry(game, param.entry);
    game.Frames(3);
    ASSERT_TRUE(ScreenFlags.*param.flag);

    switch (param.way) {
    case Way::Enter: game.Tap(KeyEnter); break;
    case Way::KeypadEnter: game.Tap(KeyPadEnter); break;
    case Way::Space: game.Tap(KeySpace); break;
    case Way::Click: game.Click(700, 580); break;
    }
    game.Frame();
    EXPECT_FALSE(ScreenFlags.*param.flag);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    game.Frames(3);
    EXPECT_TRUE(ScreenFlags.MainMenu) << "the menu took the same press as its own";
    EXPECT_FALSE(ScreenFlags.PlayScreen);
}

INSTANTIATE_TEST_SUITE_P(ReadingScreens, ScreenLeaveTest,
                         ::testing::Values(LeaveCase{"HighScoresEnter", 1, &ScreenFlagSet::HighScoreScreen, Way::Enter},
                                           LeaveCase{"HighScoresSpace", 1, &ScreenFlagSet::HighScoreScreen, Way::Space},
                                           LeaveCase{"HighScoresClick", 1, &ScreenFlagSet::HighScoreScreen, Way::Click},
                                           LeaveCase{"HelpEnter", 3, &ScreenFlagSet::HelpScreen, Way::Enter},
                                           LeaveCase{"HelpKeypadEnter", 3, &ScreenFlagSet::HelpScreen, Way::KeypadEnter},
                                           LeaveCase{"HelpClick", 3, &ScreenFlagSet::HelpScreen, Way::Click},
                                           LeaveCase{"CreditsSpace", 4, &ScreenFlagSet::CreditsScreen, Way::Space},
                                           LeaveCase{"CreditsClick", 4, &ScreenFlagSet::CreditsScreen, Way::Click},
                                           LeaveCase{"MoreGamesEnter", 5, &ScreenFlagSet::MoreGamesScreen, Way::Enter},
                                           LeaveCase{"MoreGamesClick", 5, &ScreenFlagSet::MoreGamesScreen, Way::Click}),
                         [](const auto& test) { return std::string(test.param.name); });

// The click that opens a screen from the menu does not leave it again.
TEST(ScreenLeaveByClick, TheOpeningClickIsTheMenus)
{
    HeadlessGame game(RunFolder());
    OpenMenu(game);
    ClickMenuEntry(game, 3);
    EXPECT_TRUE(ScreenFlags.HelpScreen);
    game.Frames(2);
    EXPECT_TRUE(ScreenFlags.HelpScreen);
}

struct IntroCase {
    const char* name;
    Way way;
};

class IntroLeaveTest : public ::testing::TestWithParam<IntroCase> {};

// The title picture gives way to Enter, the keypad's Enter and a click as
// it does to Space; the click does not also open the entry under the
// pointer on the menu drawn in the same frame.
TEST_P(IntroLeaveTest, TheTitlePictureGivesWayToTheMenu)
{
    HeadlessGame game(RunFolder());
    game.Frame();
    ASSERT_TRUE(ScreenFlags.IntroScreen);
    switch (GetParam().way) {
    case Way::Enter: game.Tap(KeyEnter); break;
    case Way::KeypadEnter: game.Tap(KeyPadEnter); break;
    case Way::Space: game.Tap(KeySpace); break;
    case Way::Click: game.Click(MenuEntryX, MenuEntryY(0)); break;
    }
    game.Frame();
    EXPECT_FALSE(ScreenFlags.IntroScreen);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    game.Frames(3);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
}

INSTANTIATE_TEST_SUITE_P(Intro, IntroLeaveTest,
                         ::testing::Values(IntroCase{"Enter", Way::Enter}, IntroCase{"KeypadEnter", Way::KeypadEnter},
                                           IntroCase{"Space", Way::Space}, IntroCase{"Click", Way::Click}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
