#include <gtest/gtest.h>

#include <vector>

#include "core/assets.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "screen_checks.h"
#include "screens/credits_screen.h"
#include "screens/main_menu.h"
#include "support/test_support.h"

using namespace screen_checks;

namespace {

Rect PlainEntry(int entry) { return Rect{0, 60 * entry, 240, 60 * entry + 60}; }
Rect LitEntry(int entry) { return Rect{240, 60 * entry, 480, 60 * entry + 60}; }
int EntryTop(int entry) { return 70 * entry + 60; }

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override { OpenMenu(game); }

    void PointAt(int x, int y)
    {
        pointer = {x, y};
        game.MoveMouse(x, y);
        game.Frame();
    }

    // The entries showing their highlighted picture in the last frame. Every
    // entry must show one of its two pictures, whole, at its place.
    std::vector<int> LitEntries()
    {
        std::vector<int> lit;
        const Rect skip = PointerBox(pointer.first, pointer.second);
        for (int entry = 0; entry < 7; ++entry) {
            const BackBuffer& frame = game.Buffer();
            if (Mismatches(frame, Assets.MenuItems, LitEntry(entry), 280, EntryTop(entry), skip) == 0) {
                lit.push_back(entry);
                continue;
            }
            EXPECT_EQ(Mismatches(frame, Assets.MenuItems, PlainEntry(entry), 280, EntryTop(entry), skip), 0)
                << "entry " << entry << " shows neither of its pictures";
        }
        return lit;
    }

    HeadlessGame game{RunFolder()};
    std::pair<int, int> pointer{0, 0};
};

TEST_F(MainMenuTest, FirstFrameShowsTheSevenEntriesWithTheFirstLit)
{
    ASSERT_TRUE(ScreenFlags.MainMenu);
    const BackBuffer& frame = game.Buffer();
    for (int entry = 0; entry < 7; ++entry) {
        SCOPED_TRACE(entry);
        // The two pictures of an entry differ, so a match tells them apart.
        ASSERT_GT(Mismatches(frame, Assets.MenuItems, LitEntry(entry), 280, EntryTop(entry)) +
                      Mismatches(frame, Assets.MenuItems, PlainEntry(entry), 280, EntryTop(entry)),
                  0);
        const Rect shown = entry == 0 ? LitEntry(entry) : PlainEntry(entry);
        EXPECT_EQ(Mismatches(frame, Assets.MenuItems, shown, 280, EntryTop(entry)), 0);
        // One pixel off in either direction does not match.
        EXPECT_GT(Mismatches(frame, Assets.MenuItems, shown, 281, EntryTop(entry)), 0);
        EXPECT_GT(Mismatches(frame, Assets.MenuItems, shown, 280, EntryTop(entry) + 1), 0);
    }
    // The pointer has not moved yet: the sprite stands at the top-left corner.
    EXPECT_EQ(Mismatches(frame, Assets.Cursor, Rect{0, 0, 30, 30}, 0, 0), 0);
}

TEST_F(MainMenuTest, PointerSpriteIsDrawnOverTheEntries)
{
    PointAt(300, 290);
    EXPECT_EQ(Mismatches(game.Buffer(), Assets.Cursor, Rect{0, 0, 30, 30}, 300, 290), 0);
}

TEST_F(MainMenuTest, HoverBoxesHaveStrictBounds)
{
    struct Case {
        int x, y;
        int selected; // 3 when the point selects nothing
    };
    const Case cases[] = {
        {280, 61, 3},  {281, 60, 3},  {281, 61, 0},  {519, 119, 0}, {520, 90, 3},
        {400, 120, 3}, {400, 129, 3}, {400, 130, 3}, {400, 131, 1}, {399, 189, 1},
        {400, 539, 6}, {400, 540, 3}, {519, 481, 6}, {100, 300, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        PointAt(400, 300);
        ASSERT_EQ(Menu.MenuSelection, 3);
        PointAt(c.x, c.y);
        EXPECT_EQ(Menu.MenuSelection, c.selected);
    }
}

TEST_F(MainMenuTest, NewSelectionShowsFromTheNextFrame)
{
    struct Step {
        int entry;
        std::vector<int> litNow, litNext;
    };
    // Down: the old entry stays lit for a frame. Up: nothing is lit for a frame.
    const Step steps[] = {
        {3, {0}, {3}},
        {4, {3}, {4}},
        {2, {}, {2}},
        {6, {2}, {6}},
        {0, {}, {0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry);
        PointAt(450, EntryTop(step.entry) + 20);
        EXPECT_EQ(LitEntries(), step.litNow);
        game.Frame();
        EXPECT_EQ(LitEntries(), step.litNext);
    }
}

TEST_F(MainMenuTest, SelectSoundOncePerChangeOfEntry)
{
    struct Step {
        int x, y;
        int selected;
        int newRequests; // select-sound requests since the start of the test
    };
    // Entry 0 is selected from the start, so pointing at it is silent; the
    // gap between entries keeps the selection.
    const Step steps[] = {
        {400, 90, 0, 0}, {400, 160, 1, 1}, {410, 170, 1, 1}, {400, 195, 1, 1},
        {400, 160, 1, 1}, {400, 440, 5, 2}, {400, 90, 0, 3},
    };
    const int before = Assets.MenuSelect.PlayRequests;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "(" << step.x << ", " << step.y << ")");
        PointAt(step.x, step.y);
        EXPECT_EQ(Menu.MenuSelection, step.selected);
        EXPECT_EQ(Assets.MenuSelect.PlayRequests - before, step.newRequests);
    }
    // With the sound off the selection still follows, silently.
    Switches.SoundOn = false;
    PointAt(400, 370);
    EXPECT_EQ(Menu.MenuSelection, 4);
    EXPECT_EQ(Assets.MenuSelect.PlayRequests - before, 3);
}

struct EntryCase {
    int entry;
    bool ScreenFlagSet::*opens;
};

class MenuEntryClickTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MenuEntryClickTest, ClickOpensTheEntryInTheFrameOfThePress)
{
    const EntryCase param = GetParam();
    HeadlessGame game(RunFolder());
    OpenMenu(game);
    Credits.CreditsScroll = 123.0;
    const int enterBefore = Assets.MenuEnter.PlayRequests;
    const int presentedBefore = game.FramesPresented();

    ClickMenuEntry(game, param.entry);

    EXPECT_EQ(game.FramesPresented(), presentedBefore + 1);
    EXPECT_FALSE(ScreenFlags.MainMenu);
    EXPECT_TRUE(ScreenFlags.*param.opens);
    // Only the entry under the pointer acts.
    const bool ScreenFlagSet::*others[] = {
        &ScreenFlagSet::HighScoreScreen, &ScreenFlagSet::OptionsScreen, &ScreenFlagSet::HelpScreen,
        &ScreenFlagSet::CreditsScreen,   &ScreenFlagSet::MoreGamesScreen, &ScreenFlagSet::QuitRequested,
        &ScreenFlagSet::PlayScreen,
    };
    for (const auto flag : others) {
        if (flag != param.opens) {
            EXPECT_FALSE(ScreenFlags.*flag);
        }
    }
    EXPECT_EQ(Assets.MenuEnter.PlayRequests, enterBefore + 1);
    EXPECT_EQ(game.Running(), param.entry != 6);
    if (param.entry == 4) { // reset by the menu, then one step of the credits in the same frame
        EXPECT_DOUBLE_EQ(Credits.CreditsScroll, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, MenuEntryClickTest,
                         ::testing::Values(EntryCase{0, &ScreenFlagSet::PlayScreen},
                                           EntryCase{1, &ScreenFlagSet::HighScoreScreen},
                                           EntryCase{2, &ScreenFlagSet::OptionsScreen},
                                           EntryCase{3, &ScreenFlagSet::HelpScreen},
                                           EntryCase{4, &ScreenFlagSet::CreditsScreen},
                                           EntryCase{5, &ScreenFlagSet::MoreGamesScreen},
                                           EntryCase{6, &ScreenFlagSet::QuitRequested}));

TEST_F(MainMenuTest, ClickBesideEveryEntryDoesNothing)
{
    const int enterBefore = Assets.MenuEnter.PlayRequests;
    const std::pair<int, int> points[] = {{400, 125}, {100, 300}, {280, 300}, {400, 270}, {400, 560}};
    for (const auto& [x, y] : points) {
        SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
        game.Click(x, y);
        game.Frames(2);
        EXPECT_TRUE(ScreenFlags.MainMenu);
        EXPECT_FALSE(ScreenFlags.HelpScreen);
        EXPECT_FALSE(ScreenFlags.QuitRequested);
    }
    EXPECT_EQ(Assets.MenuEnter.PlayRequests, enterBefore);
}

TEST_F(MainMenuTest, PressBegunOutsideDoesNotOpenTheEntryItIsDraggedOnto)
{
    PointAt(100, 300);
    game.ButtonDown();
    game.Frame();
    PointAt(400, EntryTop(3) + 30);
    game.Frames(3);
    EXPECT_EQ(Menu.MenuSelection, 3);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_FALSE(ScreenFlags.HelpScreen);
    game.ButtonUp();
    game.Frame();
    EXPECT_TRUE(ScreenFlags.MainMenu);
}

TEST(MainMenuMusic, StartsOnTheFirstMenuFrameAndAgainOnlyAfterTheHighScores)
{
    HeadlessGame game(RunFolder());
    game.Frames(3); // the intro plays no music of its own
    ASSERT_NE(Music, nullptr);
    EXPECT_EQ(Music->Starts(), 0);

    game.Tap(KeySpace);
    game.Frame();
    EXPECT_EQ(Music->Starts(), 1);
    EXPECT_EQ(Music->OpenFile(), MenuMusicPath);
    EXPECT_TRUE(Menu.MenuMusicStarted);

    // The help screen and back: the piece is not started again.
    game.Frames(5);
    ClickMenuEntry(game, 3);
    game.Tap(KeyEscape);
    game.Frames(3);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    EXPECT_EQ(Music->Starts(), 1);

    // The high-score screen clears the flag when it returns to the menu.
    Menu.MenuMusicStarted = false;
    game.Frame();
    EXPECT_EQ(Music->Starts(), 2);
    EXPECT_EQ(Music->OpenFile(), MenuMusicPath);

    // With the music off the menu starts nothing, and starts the piece on
    // the first menu frame after the music is back on.
    Switches.MusicOn = false;
    Menu.MenuMusicStarted = false;
    game.Frames(3);
    EXPECT_EQ(Music->Starts(), 2);
    EXPECT_FALSE(Menu.MenuMusicStarted);
    Switches.MusicOn = true;
    game.Frame();
    EXPECT_EQ(Music->Starts(), 3);
}

// Back from the high-score table, New game clicked on the menu's first
// frame: the game's track plays, not the menu piece over it.
TEST(MainMenuMusic, ANewGameStartedOnTheFirstFrameAfterTheTablePlaysItsOwnTrack)
{
    HeadlessGame game(RunFolder());
    game.Tap(KeySpace);
    game.Frame();
    ASSERT_TRUE(ScreenFlags.MainMenu);
    Menu.MenuMusicStarted = false; // as the high-score table leaves it
    const int starts = Music->Starts();
    ClickMenuEntry(game, 0);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Music->Starts(), starts + 1) << "one track started, the game's";
    EXPECT_NE(Music->OpenFile(), MenuMusicPath);
}

TEST(MainMenuEscape, EscapeHeldFromTheIntroDoesNotEndTheProgram)
{
    HeadlessGame game(RunFolder());
    game.Press(KeyEscape);
    game.Frames(5);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    EXPECT_TRUE(game.Running());

    game.Release(KeyEscape);
    game.Frame();
    EXPECT_TRUE(game.Running());

    const int presented = game.FramesPresented();
    game.Press(KeyEscape);
    game.Frame();
    EXPECT_FALSE(game.Running());
    EXPECT_FALSE(ScreenFlags.MainMenu);
    // The frame of the quit is still shown, and no frame after it.
    EXPECT_EQ(game.FramesPresented(), presented + 1);
    game.Frames(3);
    EXPECT_EQ(game.FramesPresented(), presented + 1);
}

} // namespace
