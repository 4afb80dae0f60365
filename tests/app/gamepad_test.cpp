// Game controllers through SDL's game controller layer, played with the
// headless driver's software pad: the button table, the stick's dead zone,
// pads plugged in and pulled out while the game runs, and the name entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/input_state.h"
#include "core/pad_steering.h"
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
    // A and Start both stand for Enter here: A leaves the help, and the
    // menu must not take Enter, still held by Start, as a fresh press.
    game.SetPadButton(PadButton::A, true);
    game.Frame();
    ASSERT_TRUE(ScreenFlags.MainMenu);
    game.SetPadButton(PadButton::Start, true);
    game.Frame();
    EXPECT_TRUE(KeyHeld(KeyEnter));
    // Letting go of A is no new press of the Enter that Start still holds.
    game.SetPadButton(PadButton::A, false);
    game.Frame();
    EXPECT_TRUE(KeyHeld(KeyEnter));
    EXPECT_FALSE(Input.KeyWentDown[KeyEnter]);
    game.SetPadButton(PadButton::Start, false);
    game.Frame();
    EXPECT_FALSE(KeyHeld(KeyEnter));
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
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

// The arrow the pad holds now: -1 for none, or 0 Up, 1 Down, 2 Left, 3 Right.
int ArrowHeld()
{
    const int arrows[] = {KeyArrowUp, KeyArrowDown, KeyArrowLeft, KeyArrowRight};
    int held = -1;
    for (int i = 0; i < 4; ++i) {
        if (KeyHeld(arrows[i])) {
            EXPECT_EQ(held, -1) << "two arrows held at once";
            held = i;
        }
    }
    return held;
}

constexpr int Up = 0, Down = 1, Left = 2, Right = 3, None = -1;

// The stick pushed at a sequence of angles (degrees, anticlockwise from
// straight right, as a player sees the stick) and lengths: which one arrow
// reads as held after each.
struct StickAngleCase {
    std::string name;
    std::vector<std::pair<double, int>> pushes; // angle, length
    std::vector<int> arrows;
};

class PadStickAngles : public GamepadTest, public ::testing::WithParamInterface<StickAngleCase> {};

TEST_P(PadStickAngles, TheLargerAxisDecidesWithSomeHysteresisNearTheDiagonal)
{
    ToMenu();
    const StickAngleCase& c = GetParam();
    ASSERT_EQ(c.pushes.size(), c.arrows.size());
    for (size_t i = 0; i < c.pushes.size(); ++i) {
        const double radians = c.pushes[i].first * 3.14159265358979 / 180.0;
        const int length = c.pushes[i].second;
        game.SetPadAxis(PadAxis::LeftX, static_cast<int>(std::lround(length * std::cos(radians))));
        game.SetPadAxis(PadAxis::LeftY, static_cast<int>(std::lround(-length * std::sin(radians))));
        game.Frame();
        EXPECT_EQ(ArrowHeld(), c.arrows[i]) << "after a push at " << c.pushes[i].first << " degrees";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pad, PadStickAngles,
    ::testing::Values(
        // Each from the centre: right with a little up, up with a little
        // right, left with a little down, and so on round the circle.
        StickAngleCase{"MostlyRightWithSomeUp", {{30, 30000}}, {Right}},
        StickAngleCase{"MostlyUpWithSomeRight", {{70, 30000}}, {Up}},
        StickAngleCase{"MostlyLeftWithSomeDown", {{200, 30000}}, {Left}},
        StickAngleCase{"MostlyDownWithSomeLeft", {{250, 30000}}, {Down}},
        StickAngleCase{"MostlyRightWithSomeDown", {{-35, 32000}}, {Right}},
        StickAngleCase{"LevelDiagonalCountsAsAcross", {{45, 30000}}, {Right}},
        StickAngleCase{"ShortPushAtAnAngleIsNothing", {{60, 14000}}, {None}},
        // Swept from right towards up: the stick keeps right past the
        // diagonal, turns up only once up clearly leads, and keeps up when
        // swept back a little past the diagonal.
        StickAngleCase{"SweptRoundWithHysteresis",
                       {{0, 30000}, {40, 30000}, {48, 30000}, {55, 30000}, {42, 30000}, {35, 30000}},
                       {Right, Right, Right, Up, Up, Right}},
        StickAngleCase{"LetGoAndPushedAgain", {{90, 30000}, {90, 5000}, {180, 30000}, {0, 0}}, {Up, None, Left, None}}),
    [](const auto& test) { return test.param.name; });

TEST(StickSide, LeavesTheAxisItPointsAlongOnlyWhenTheOtherClearlyLeads)
{
    const int up = static_cast<int>(PadButton::Up);
    const int right = static_cast<int>(PadButton::Right);
    const int left = static_cast<int>(PadButton::Left);
    EXPECT_EQ(StickSideAfter(-1, 20000, -19000), right);
    EXPECT_EQ(StickSideAfter(-1, 19000, -20000), up);
    EXPECT_EQ(StickSideAfter(right, 20000, -24000), right);
    EXPECT_EQ(StickSideAfter(right, 20000, -26000), up);
    EXPECT_EQ(StickSideAfter(up, 24000, -20000), up);
    // Flicked straight across to the other side.
    EXPECT_EQ(StickSideAfter(right, -30000, 0), left);
    EXPECT_EQ(StickSideAfter(right, 11000, 0), right);
    EXPECT_EQ(StickSideAfter(right, 9000, 0), -1);
}

TEST_F(GamepadTest, TheDpadBeatsAStickLeftRestingPushedAndTheNewestPressWins)
{
    ToMenu();
    PressAndRelease(PadButton::A);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    // The stick left resting just past where it lets go, pointing down.
    game.SetPadAxis(PadAxis::LeftY, 20000);
    game.Frame();
    game.SetPadAxis(PadAxis::LeftY, 11000);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), Down);
    game.SetPadButton(PadButton::Left, true);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), Left);
    EXPECT_TRUE(Input.KeyWentDown[KeyArrowLeft]);
    // Let go, the d-pad gives nothing back to the resting stick.
    game.SetPadButton(PadButton::Left, false);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), None);
    // The d-pad's Down counts while the stick rests down.
    game.SetPadButton(PadButton::Down, true);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), Down);
    // The stick moved to a new side is the newest press.
    game.SetPadAxis(PadAxis::LeftY, 0);
    game.SetPadAxis(PadAxis::LeftX, 30000);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), Right);
    // Let go of the stick: the d-pad's Down, still held, is the direction.
    game.SetPadAxis(PadAxis::LeftX, 0);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), Down);
    game.SetPadButton(PadButton::Down, false);
    game.Frame();
    EXPECT_EQ(ArrowHeld(), None);
}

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

    // Pulled out and in again in the middle of a game: the game waits in
    // the pause, and Start on the new pad lets it go on.
    PressAndRelease(PadButton::Left);
    game.DetachPad();
    game.Frames(5);
    EXPECT_TRUE(Pause.Paused);
    game.AttachPad();
    game.Frame();
    PressAndRelease(PadButton::Start);
    EXPECT_FALSE(Pause.Paused);
    PressAndRelease(PadButton::Start);
    EXPECT_TRUE(Pause.Paused);
}

TEST_F(GamepadTest, PullingOutThePadThatPlaysPausesTheGameAndTheMessages)
{
    ToMenu();
    PressAndRelease(PadButton::A);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    PressAndRelease(PadButton::Left);
    game.Frames(10);
    ASSERT_TRUE(Snake.Started);
    const double headX = Snake.HeadX;
    game.DetachPad();
    game.Frame();
    EXPECT_TRUE(Pause.Paused);
    game.Frames(30);
    EXPECT_EQ(Snake.HeadX, headX);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
}

TEST_F(GamepadTest, APadNeverPlayedWithPulledOutDoesNotPause)
{
    // The game played from the keyboard, a pad lying plugged in untouched.
    game.Tap(KeySpace);
    game.Frames(2);
    game.Tap(KeyEnter);
    game.Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    game.Tap(KeyArrowLeft);
    game.Frames(5);
    game.DetachPad();
    game.Frames(2);
    EXPECT_FALSE(Pause.Paused);
}
} // namespace
