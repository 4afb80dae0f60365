// Game controllers through SDL's game controller layer, played with the
// headless driver's software pad: the button table, the stick's dead zone,
// pads plugged in and pulled out while the game runs, and the name entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/pause.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "platform/key_codes.h"
#include "scores/high_score_screen.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace {

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game.AttachPad();
        game.Frame();
    }

    // A button down for one frame, then up again, and a frame after.
    void PressAndRelease(PadButton button)
    {
        game.SetPadButton(button, true);
        game.Frame();
        game.SetPadButton(button, false);
        game.Frame();
    }

    void ToMenu()
    {
        PressAndRelease(PadButton::Start);
        ASSERT_TRUE(ScreenFlags.MainMenu);
    }

    RunFolderCopy folder;
    HeadlessGame game{folder.Path()};
};

TEST_F(GamepadTest, AOrStartLeaveTheTitlePictureAndAOpensTheFirstEntry)
{
    ASSERT_TRUE(ScreenFlags.IntroScreen);
    PressAndRelease(PadButton::A);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    PressAndRelease(PadButton::A);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
}

struct MenuCase {
    std::string name;
    std::vector<PadButton> buttons;
    bool ScreenFlagSet::*shown;
};

class PadOnTheMenu : public GamepadTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(PadOnTheMenu, ButtonsWorkTheMenusAsTheirKeysDo)
{
    ToMenu();
    for (PadButton button : GetParam().buttons)
        PressAndRelease(button);
    EXPECT_TRUE(ScreenFlags.*GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Pad, PadOnTheMenu,
    ::testing::Values(
        MenuCase{"StartOpensTheFirstEntry", {PadButton::Start}, &ScreenFlagSet::PlayScreen},
        MenuCase{"DownAndAOpenTheHighScores", {PadButton::Down, PadButton::A}, &ScreenFlagSet::HighScoreScreen},
        MenuCase{"BGoesBackFromTheOptions", {PadButton::Down, PadButton::Down, PadButton::A, PadButton::B},
                 &ScreenFlagSet::MainMenu},
        MenuCase{"AOnTheOptionsStaysThere", {PadButton::Down, PadButton::Down, PadButton::A, PadButton::A},
                 &ScreenFlagSet::OptionsScreen},
        MenuCase{"UpAndAOpenTheExit", {PadButton::Up, PadButton::A}, &ScreenFlagSet::QuitRequested},
        MenuCase{"BackEndsTheGameFromTheMenu", {PadButton::Back}, &ScreenFlagSet::QuitRequested}),
    [](const auto& test) { return test.param.name; });

TEST_F(GamepadTest, InPlayStartPausesXStopsTheHeadAndBLeaves)
{
    ToMenu();
    PressAndRelease(PadButton::A);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    PressAndRelease(PadButton::Left);
    game.Frames(10);
    ASSERT_TRUE(Snake.Started);

    PressAndRelease(PadButton::Start);
    EXPECT_TRUE(Pause.Paused);
    PressAndRelease(PadButton::Start);
    EXPECT_FALSE(Pause.Paused);

    // X is Space: held, the head stops at the next cell and stays there.
    game.SetPadButton(PadButton::X, true);
    game.Frames(21);
    EXPECT_TRUE(KeyHeld(KeySpace));
    const double headX = Snake.HeadX;
    game.Frames(5);
    EXPECT_EQ(Snake.HeadX, headX);
    game.SetPadButton(PadButton::X, false);
    game.Frame();
    EXPECT_FALSE(KeyHeld(KeySpace));

    PressAndRelease(PadButton::B);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
}

TEST_F(GamepadTest, AKeyHeldByTwoButtonsIsHeldUntilBothAreUp)
{
    ToMenu();
    for (PadButton button : {PadButton::Down, PadButton::Down, PadButton::Down, PadButton::A})
        PressAndRelease(button);
    ASSERT_TRUE(ScreenFlags.HelpScreen);
    // A and Start both stand for Enter here, which the help screen ignores.
    game.SetPadButton(PadButton::A, true);
    game.Frame();
    game.SetPadButton(PadButton::Start, true);
    game.Frame();
    EXPECT_TRUE(KeyHeld(KeyEnter));
    game.SetPadButton(PadButton::A, false);
    game.Frame();
    EXPECT_TRUE(KeyHeld(KeyEnter));
    game.SetPadButton(PadButton::Start, false);
    game.Frame();
    EXPECT_FALSE(KeyHeld(KeyEnter));
    EXPECT_TRUE(ScreenFlags.HelpScreen);
}

// The left stick's left-right axis moved through `values`, one a frame:
// whether Left and Right read as held after each.
struct StickCase {
    std::string name;
    std::vector<int> values;
    std::vector<int> side; // -1 Left held, 1 Right held, 0 neither
};

class PadStick : public GamepadTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(PadStick, TheStickSteersOnlyPastItsDeadZoneAndLetsGoWellInsideIt)
{
    ToMenu();
    const StickCase& c = GetParam();
    ASSERT_EQ(c.values.size(), c.side.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
        game.SetPadAxis(PadAxis::LeftX, c.values[i]);
        game.Frame();
        const int side = KeyHeld(KeyArrowLeft) ? -1 : KeyHeld(KeyArrowRight) ? 1 : 0;
        EXPECT_EQ(side, c.side[i]) << "after value " << c.values[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pad, PadStick,
    ::testing::Values(StickCase{"RestingOffCentre", {3000, -6000, 9000, -12000}, {0, 0, 0, 0}},
                      StickCase{"PushedFarLeftAndRight", {-30000, 0, 30000, 0}, {-1, 0, 1, 0}},
                      StickCase{"WaveringRoundTheEdgeHolds", {20000, 14000, 17000, 12000, 15000}, {1, 1, 1, 1, 1}},
                      StickCase{"LetGoWellInside", {-20000, -12000, -9000, -14000}, {-1, -1, 0, 0}},
                      StickCase{"StraightAcross", {-32768, 32767, -32768}, {-1, 1, -1}}),
    [](const auto& test) { return test.param.name; });

TEST_F(GamepadTest, APadPulledOutLetsGoOfWhatItHeldAndANewOneIsReadAtOnce)
{
    ToMenu();
    game.SetPadButton(PadButton::Left, true);
    game.Frame();
    ASSERT_TRUE(KeyHeld(KeyArrowLeft));
    game.DetachPad();
    game.Frame();
    EXPECT_FALSE(KeyHeld(KeyArrowLeft));

    EXPECT_TRUE(ScreenFlags.MainMenu);

    game.AttachPad();
    game.Frame();
    PressAndRelease(PadButton::A);
    EXPECT_TRUE(ScreenFlags.PlayScreen);

    // Pulled out and in again in the middle of a game.
    PressAndRelease(PadButton::Left);
    game.DetachPad();
    game.Frames(5);
    game.AttachPad();
    game.Frame();
    PressAndRelease(PadButton::Start);
    EXPECT_TRUE(Pause.Paused);
}

} // namespace
