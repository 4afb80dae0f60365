#include <gtest/gtest.h>

#include "core/assets.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "screen_checks.h"
#include "screens/main_menu.h"
#include "screens/options_screen.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

constexpr int MusicRowY = 230;
constexpr int SoundRowY = 300;

Rect OnPicture(int row) { return Rect{0, 60 * row, 250, 60 * row + 60}; }
Rect OffPicture(int row) { return Rect{250, 60 * row, 500, 60 * row + 60}; }

// The options screen opened from the menu the way a player does: the
// pointer rests on the options entry, then a click.
class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenMenu(game);
        PointAt(MenuEntryX, MenuEntryY(2));
        selectBefore = Assets.MenuSelect.PlayRequests;
        enterBefore = Assets.MenuEnter.PlayRequests;
        game.Click(MenuEntryX, MenuEntryY(2));
        game.Frame();
    }

    void PointAt(int x, int y)
    {
        pointer = {x, y};
        game.MoveMouse(x, y);
        game.Frame();
    }

    void ClickAt(int x, int y)
    {
        pointer = {x, y};
        game.Click(x, y);
        game.Frame();
    }

    // Whether the row shows its on picture; it must show one of the two.
    bool ShowsOn(int row)
    {
        const Rect skip = PointerBox(pointer.first, pointer.second);
        const int top = 70 * row + 200;
        if (Mismatches(game.Buffer(), Assets.OptionItems, OnPicture(row), 250, top, skip) == 0)
            return true;
        EXPECT_EQ(Mismatches(game.Buffer(), Assets.OptionItems, OffPicture(row), 250, top, skip), 0)
            << "row " << row << " shows neither picture";
        return false;
    }

    int SelectRequests() const { return Assets.MenuSelect.PlayRequests - selectBefore; }
    int EnterRequests() const { return Assets.MenuEnter.PlayRequests - enterBefore; }

    HeadlessGame game{RunFolder()};
    std::pair<int, int> pointer{0, 0};
    int selectBefore = 0;
    int enterBefore = 0;
};

TEST_F(OptionsTest, OpeningClickSelectsTheMusicRowWithoutTurningItOver)
{
    EXPECT_TRUE(ScreenFlags.OptionsScreen);
    EXPECT_FALSE(ScreenFlags.MainMenu);
    EXPECT_EQ(Menu.MenuSelection, 0);
    EXPECT_EQ(SelectRequests(), 1); // the options row, not the menu entry
    EXPECT_EQ(EnterRequests(), 1);  // the menu's click
    game.Frames(3);
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(Switches.SoundOn);
    EXPECT_TRUE(Music->Playing());
    EXPECT_EQ(SelectRequests(), 1);
    EXPECT_EQ(EnterRequests(), 1);
}

TEST_F(OptionsTest, MusicSwitchStopsAndReplaysTheOpenPiece)
{
    game.Frame();
    ASSERT_TRUE(ShowsOn(0));
    const int starts = Music->Starts();
    const int replays = Music->Replays();

    ClickAt(400, MusicRowY);
    EXPECT_FALSE(Switches.MusicOn);
    EXPECT_FALSE(Music->Playing());
    EXPECT_EQ(EnterRequests(), 2);
    EXPECT_TRUE(ShowsOn(0)); // the picture changes from the next frame
    game.Frame();
    EXPECT_FALSE(ShowsOn(0));

    // A held button turns the switch over once.
    game.ButtonDown();
    game.Frames(4);
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(Music->Playing());
    EXPECT_EQ(Music->Replays(), replays + 1);
    EXPECT_EQ(Music->Starts(), starts); // the same piece, not a new one
    EXPECT_EQ(Music->OpenFile(), MenuMusicPath);
    EXPECT_TRUE(ShowsOn(0));
    EXPECT_EQ(EnterRequests(), 3);
    game.ButtonUp();
    game.Frame();
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(ShowsOn(1));
}

TEST_F(OptionsTest, SoundSwitchSilencesEveryEffect)
{
    PointAt(400, SoundRowY);
    ASSERT_EQ(Menu.MenuSelection, 1);
    ClickAt(400, SoundRowY);
    EXPECT_FALSE(Switches.SoundOn);
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_TRUE(ShowsOn(1)); // the picture changes from the next frame
    game.Frame();
    EXPECT_FALSE(ShowsOn(1));
    EXPECT_TRUE(ShowsOn(0));

    // Changes of row and clicks request no sound while it is off.
    const int select = Assets.MenuSelect.PlayRequests;
    const int enter = Assets.MenuEnter.PlayRequests;
    PointAt(400, MusicRowY);
    PointAt(400, SoundRowY);
    ClickAt(400, SoundRowY);
    EXPECT_TRUE(Switches.SoundOn);
    EXPECT_EQ(Assets.MenuSelect.PlayRequests, select);
    EXPECT_EQ(Assets.MenuEnter.PlayRequests, enter);

    PointAt(400, MusicRowY);
    EXPECT_EQ(Assets.MenuSelect.PlayRequests, select + 1);
}

TEST_F(OptionsTest, RowHoverBoxesAreCentredOnTheScreenNotOnThePictures)
{
    struct Case {
        int x, y;
        int selected; // 1 when the point selects nothing
    };
    const Case cases[] = {
        {250, 230, 1}, {275, 230, 1}, {276, 230, 0}, {499, 230, 0}, {524, 230, 0}, {525, 230, 1},
        {400, 200, 1}, {400, 201, 0}, {400, 259, 0}, {400, 260, 1}, {400, 270, 1}, {276, 271, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        PointAt(400, SoundRowY);
        ASSERT_EQ(Menu.MenuSelection, 1);
        PointAt(c.x, c.y);
        EXPECT_EQ(Menu.MenuSelection, c.selected);
    }
}

// The pointer moves onto a row and clicks in the same moment, as a touch
// screen, a pen or `xdotool mousemove X Y click 1` send it: the click acts
// on the row it is made on, whatever was hovered before.
TEST_F(OptionsTest, AClickMadeWithAMoveActsOnTheRowItIsMadeOn)
{
    struct Case {
        const char* name;
        int fromX, fromY; // where the pointer rested before
        int toY;          // the row the click is made on
        bool musicAfter, soundAfter;
    };
    const Case cases[] = {
        {"music hovered, click on sound", 400, MusicRowY, SoundRowY, true, false},
        {"sound hovered, click on music", 400, SoundRowY, MusicRowY, false, true},
        {"nothing hovered, click on sound", 100, 500, SoundRowY, true, false},
        {"nothing hovered after sound, click on music", 100, 500, MusicRowY, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Switches.MusicOn = true;
        Switches.SoundOn = true;
        if (c.toY == MusicRowY)
            PointAt(400, SoundRowY);
        else
            PointAt(400, MusicRowY);
        PointAt(c.fromX, c.fromY);
        ClickAt(400, c.toY);
        EXPECT_EQ(Switches.MusicOn, c.musicAfter);
        EXPECT_EQ(Switches.SoundOn, c.soundAfter);
        EXPECT_EQ(Menu.MenuSelection, c.toY == MusicRowY ? 0 : 1);
        game.Frame();
    }
}

// Pressed on a row and moved off it before the frame: the row pressed on.
TEST_F(OptionsTest, AClickActsWhereTheButtonWentDownNotWhereThePointerWentAfter)
{
    PointAt(400, MusicRowY);
    game.MoveMouse(400, SoundRowY);
    game.ButtonDown();
    game.ButtonUp();
    game.MoveMouse(100, 500);
    game.Frame();
    pointer = {100, 500};
    EXPECT_TRUE(Switches.MusicOn);
    EXPECT_FALSE(Switches.SoundOn);
}

TEST_F(OptionsTest, AClickOffTheRowsTurnsOverTheRowSelectedLast)
{
    PointAt(400, SoundRowY);
    ClickAt(100, 500);
    EXPECT_FALSE(Switches.SoundOn);
    EXPECT_TRUE(Switches.MusicOn);
    PointAt(400, MusicRowY);
    PointAt(100, 500);
    ClickAt(700, 100);
    EXPECT_FALSE(Switches.MusicOn);
    EXPECT_FALSE(Switches.SoundOn);
}

// The press edge and MouseLatch together: a press whose mouse-down event the
// window has not handled yet sounds but changes nothing, and one press turns
// a switch over once, whichever way it stands.
TEST_F(OptionsTest, SwitchNeedsThePressAndTheLatchAndConsumesTheLatch)
{
    struct Case {
        bool latch, musicBefore;
        bool musicAfter;
    };
    const Case cases[] = {
        {false, true, true},
        {true, true, false},
        {true, false, true},
        {false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "latch " << c.latch << ", music " << c.musicBefore);
        Menu.MenuSelection = 0;
        Switches.MusicOn = c.musicBefore;
        Input.MouseLatch = c.latch;
        Input.LeftButtonPressed = true;
        const int enter = Assets.MenuEnter.PlayRequests;
        OptionsStep();
        EXPECT_EQ(Switches.MusicOn, c.musicAfter);
        EXPECT_FALSE(Input.MouseLatch);
        EXPECT_TRUE(Switches.SoundOn);
        EXPECT_EQ(Assets.MenuEnter.PlayRequests, enter + 1);

        // Without the press edge nothing happens, latch or not.
        Input.LeftButtonPressed = false;
        Input.MouseLatch = true;
        OptionsStep();
        EXPECT_EQ(Switches.MusicOn, c.musicAfter);
        EXPECT_TRUE(Input.MouseLatch);
    }
}

TEST_F(OptionsTest, EscapeReturnsToTheMenuWhichIgnoresTheHeldKey)
{
    PointAt(100, 500); // beside the rows and the menu entries
    game.Press(KeyEscape);
    game.Frame();
    EXPECT_FALSE(ScreenFlags.OptionsScreen);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_TRUE(Input.KeyLatch);
    game.Frames(3);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_TRUE(game.Running());
    // The menu lights the entry of the options row selected last.
    EXPECT_EQ(Menu.MenuSelection, 0);
    EXPECT_EQ(Mismatches(game.Buffer(), Assets.MenuItems, Rect{240, 0, 480, 60}, 280, 60), 0);
}

} // namespace
