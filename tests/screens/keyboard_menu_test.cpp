// The main menu and the options worked from the keyboard: the arrow keys
// move the game's own pointer onto an entry, Enter or Space clicks it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_state.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/campaign.h"
#include "platform/key_codes.h"
#include "screen_checks.h"
#include "screens/main_menu.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

class KeyboardMenuTest : public ::testing::Test {
protected:
    void SetUp() override { OpenMenu(game); }

    // Each key tapped and a frame for it, then a frame for the highlight,
    // which follows the pointer from the next frame on.
    void TapKeys(const std::vector<int>& keys)
    {
        for (int key : keys) {
            game.Tap(key);
            game.Frame();
        }
        game.Frame();
    }

    HeadlessGame game{RunFolder()};
};

struct MoveCase {
    std::string name;
    std::vector<int> keys;
    int selected;
};

class MenuMoves : public KeyboardMenuTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MenuMoves, ArrowsMoveTheHighlightAndThePointerRoundTheSevenEntries)
{
    ASSERT_EQ(Menu.MenuSelection, 0);
    TapKeys(GetParam().keys);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_EQ(Menu.MenuSelection, GetParam().selected);
    // The pointer stands in the entry, where the mouse carries on from.
    EXPECT_EQ(Input.MouseX, MenuEntryX);
    EXPECT_NEAR(Input.MouseY, MenuEntryY(GetParam().selected), 10);
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardMenu, MenuMoves,
    ::testing::Values(MoveCase{"OneDown", {KeyArrowDown}, 1},
                      MoveCase{"ThreeDown", {KeyArrowDown, KeyArrowDown, KeyArrowDown}, 3},
                      MoveCase{"UpFromTheFirstToTheLast", {KeyArrowUp}, 6},
                      MoveCase{"DownAndUpAgain", {KeyArrowDown, KeyArrowDown, KeyArrowUp}, 1},
                      MoveCase{"SevenDownComesRound",
                               {KeyArrowDown, KeyArrowDown, KeyArrowDown, KeyArrowDown, KeyArrowDown, KeyArrowDown,
                                KeyArrowDown},
                               0}),
    [](const auto& testCase) { return testCase.param.name; });

struct OpenCase {
    std::string name;
    std::vector<int> keys; // the last one opens
    bool ScreenFlagSet::*opened;
};

class MenuOpens : public KeyboardMenuTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MenuOpens, EnterOrSpaceOpensTheHighlightedEntry)
{
    TapKeys(GetParam().keys);
    EXPECT_TRUE(ScreenFlags.*GetParam().opened);
    EXPECT_FALSE(ScreenFlags.MainMenu);
}

INSTANTIATE_TEST_SUITE_P(
    KeyboardMenu, MenuOpens,
    ::testing::Values(OpenCase{"NewGameWithEnter", {KeyEnter}, &ScreenFlagSet::PlayScreen},
                      OpenCase{"HighScoresWithSpace", {KeyArrowDown, KeySpace}, &ScreenFlagSet::HighScoreScreen},
                      OpenCase{"OptionsWithEnter", {KeyArrowDown, KeyArrowDown, KeyEnter}, &ScreenFlagSet::OptionsScreen},
                      OpenCase{"HelpWithSpace", {KeyArrowUp, KeyArrowUp, KeyArrowUp, KeyArrowUp, KeySpace},
                               &ScreenFlagSet::HelpScreen},
                      OpenCase{"ExitFromBelowTheFirst", {KeyArrowUp, KeyEnter}, &ScreenFlagSet::QuitRequested}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(KeyboardMenuFreshPress, AKeyHeldFromTheIntroOpensNothing)
{
    HeadlessGame fresh{RunFolder()};
    // Space leaves the intro and stays down on the menu.
    fresh.Press(KeySpace);
    fresh.Frames(10);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    fresh.Release(KeySpace);
    fresh.Frames(3);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    // A press made on the menu does open.
    fresh.Tap(KeySpace);
    fresh.Frames(2);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
}

TEST_F(KeyboardMenuTest, TheEnterThatOpenedTheOptionsSwitchesNothingThereWhileHeld)
{
    TapKeys({KeyArrowDown, KeyArrowDown});
    game.Press(KeyEnter);
    game.Frames(10);
    ASSERT_TRUE(ScreenFlags.OptionsScreen);
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(Switches.SoundOn);
    game.Release(KeyEnter);
    game.Frames(2);
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(Switches.SoundOn);
}

TEST_F(KeyboardMenuTest, TheMouseTakesOverTheMomentItMoves)
{
    TapKeys({KeyArrowDown, KeyArrowDown, KeyArrowDown});
    ASSERT_EQ(Menu.MenuSelection, 3);
    game.MoveMouse(MenuEntryX, MenuEntryY(5));
    game.Frames(2);
    EXPECT_EQ(Menu.MenuSelection, 5);
    // And the keys go on from where the mouse left the highlight.
    TapKeys({KeyArrowDown});
    EXPECT_EQ(Menu.MenuSelection, 6);
}

TEST_F(KeyboardMenuTest, OptionRowsAreChosenWithTheArrowsAndSwitchedWithEnterOrSpace)
{
    TapKeys({KeyArrowDown, KeyArrowDown, KeyEnter});
    ASSERT_TRUE(ScreenFlags.OptionsScreen);
    // Down from the music row to the sound row, and Space switches it.
    TapKeys({KeyArrowDown, KeySpace});
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_FALSE(Switches.SoundOn);
    TapKeys({KeyEnter});
    EXPECT_TRUE(Switches.SoundOn);
    // Down comes round to the music row.
    TapKeys({KeyArrowDown, KeyEnter});
    EXPECT_FALSE(Switches.MusicOn);
    EXPECT_TRUE(Switches.SoundOn);
    TapKeys({KeyArrowUp, KeyArrowUp, KeySpace});
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(ScreenFlags.OptionsScreen);
}

// The options' rows stand lower than the menu's entries: the pointer the
// options' keys put on a row stands over another entry of the menu. The
// campaign's row, over CREDITS: back on the menu with Escape, OPTIONS is
// lit, which the keys opened, and the keys go on from there.
struct RowCase {
    std::string name;
    std::vector<int> keys; // on the options, from the music row
};

class KeysBackFromTheOptions : public KeyboardMenuTest, public ::testing::WithParamInterface<RowCase> {
protected:
    void SetUp() override
    {
        KeyboardMenuTest::SetUp();
        Campaign.Unlocked = true;
        ASSERT_TRUE(CampaignRowShown()) << "the campaign's maps are in the game data";
    }
};

TEST_P(KeysBackFromTheOptions, TheMenuLightsTheEntryTheKeysOpenedNotTheOneUnderThePointer)
{
    constexpr int Options = 2;
    TapKeys({KeyArrowDown, KeyArrowDown, KeyEnter});
    ASSERT_TRUE(ScreenFlags.OptionsScreen);
    TapKeys(GetParam().keys);
    TapKeys({KeyEscape});
    ASSERT_TRUE(ScreenFlags.MainMenu);
    game.Frames(3);
    EXPECT_EQ(Menu.MenuSelection, Options);
    EXPECT_NEAR(Input.MouseY, MenuEntryY(Options), 10);
    // Down goes on from there.
    TapKeys({KeyArrowDown});
    EXPECT_EQ(Menu.MenuSelection, Options + 1);
    EXPECT_NEAR(Input.MouseY, MenuEntryY(Options + 1), 10);
}

INSTANTIATE_TEST_SUITE_P(KeyboardMenu, KeysBackFromTheOptions,
                         ::testing::Values(RowCase{"CampaignRow", {KeyArrowDown, KeyArrowDown}},
                                           RowCase{"CampaignRowFromAbove", {KeyArrowUp}},
                                           RowCase{"SwitchedThere", {KeyArrowUp, KeySpace, KeySpace}}),
                         [](const auto& testCase) { return testCase.param.name; });

// The two switches' rows keep the menu's own rule: the entry under the
// pointer the keys left lights, the sound row's HELP.
TEST_F(KeyboardMenuTest, BackFromTheSoundRowTheEntryUnderThePointerLights)
{
    constexpr int Help = 3;
    Campaign.Unlocked = true;
    TapKeys({KeyArrowDown, KeyArrowDown, KeyEnter, KeyArrowDown, KeyEscape});
    ASSERT_TRUE(ScreenFlags.MainMenu);
    game.Frames(3);
    EXPECT_EQ(Menu.MenuSelection, Help);
}

TEST_F(KeyboardMenuTest, BackFromTheOptionsTheMouseTakesOverTheMomentItMoves)
{
    Campaign.Unlocked = true;
    TapKeys({KeyArrowDown, KeyArrowDown, KeyEnter, KeyArrowDown, KeyArrowDown, KeyEscape});
    ASSERT_TRUE(ScreenFlags.MainMenu);
    game.Frames(2);
    ASSERT_EQ(Menu.MenuSelection, 2);
    game.MoveMouse(MenuEntryX, MenuEntryY(5));
    game.Frames(2);
    EXPECT_EQ(Menu.MenuSelection, 5);
}

TEST_F(KeyboardMenuTest, APointerTheMouseLeftOnTheOptionsStillCountsOnTheMenu)
{
    Campaign.Unlocked = true;
    TapKeys({KeyArrowDown, KeyArrowDown, KeyEnter});
    ASSERT_TRUE(ScreenFlags.OptionsScreen);
    // The mouse points at the campaign's row, and Escape leaves: the pointer
    // stands on CREDITS, which the mouse put it on.
    game.MoveMouse(MenuEntryX, 370);
    game.Frames(2);
    ASSERT_EQ(Menu.MenuSelection, 2);
    TapKeys({KeyEscape});
    ASSERT_TRUE(ScreenFlags.MainMenu);
    game.Frames(2);
    EXPECT_EQ(Menu.MenuSelection, 4);
}

} // namespace
