#include <gtest/gtest.h>

#include "core/input_state.h"
#include "core/screen_flags.h"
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

} // namespace
