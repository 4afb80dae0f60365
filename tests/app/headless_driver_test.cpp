// The headless driver's frame hash, which the replays and the driver's hash
// lines rest on: the hash of the last frame that was flipped, and only when
// a run asks for hashes; and the line of the game's state beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/devices.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "platform/application.h"
#include "scores/score_file.h"
#include "scores/score_saves.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"
#include "tools/headless/state_line.h"

namespace fs = std::filesystem;

namespace {

HeadlessGame::Options Hashing()
{
    HeadlessGame::Options options;
    options.hashFrames = true;
    return options;
}

} // namespace

TEST(HeadlessDriver, TheFrameHashIsThatOfTheLastFlippedFrame)
{
    RunFolderCopy folder;
    HeadlessGame game(folder.Path(), Hashing());
    game.Frame();
    const uint64_t intro = game.FrameHash();
    EXPECT_EQ(intro, game.Buffer().Hash());
    game.Tap(KeySpace);
    game.Frame();
    const uint64_t menu = game.FrameHash();
    EXPECT_EQ(menu, game.Buffer().Hash());
    EXPECT_NE(menu, intro) << "the menu replaced the intro";

    // A save that fails makes the next frame raise before its flip. The
    // picture drawn over the back buffer meanwhile was never shown.
    fs::remove_all(fs::path(folder.Path()) / "data");
    std::ofstream(fs::path(folder.Path()) / "data") << "not a folder";
    SaveScoreTableInBackground();
    WaitForScoreSave();
    DisplayDev->Back.Fill(0xFFFF);
    const int presented = game.FramesPresented();
    game.Frame();
    ASSERT_EQ(Application.ShownErrors.size(), 1u);
    EXPECT_EQ(game.FramesPresented(), presented);
    EXPECT_EQ(game.FrameHash(), menu);
    EXPECT_NE(game.Buffer().Hash(), menu);

    game.Frame();
    EXPECT_EQ(game.FramesPresented(), presented + 1);
    EXPECT_EQ(game.FrameHash(), game.Buffer().Hash());
}

TEST(HeadlessDriver, ARunThatAskedForNoHashesHasNoneToRead)
{
    HeadlessGame game(RunFolder());
    game.Frame();
    EXPECT_THROW(game.FrameHash(), std::logic_error);
}

// The line of state beside each replay's hash tells what a changed frame
// changed: it follows the screens, the game's figures and the snake.
TEST(HeadlessDriver, TheStateLineFollowsTheGame)
{
    RunFolderCopy folder;
    HeadlessGame game(folder.Path());
    game.Frame();
    EXPECT_EQ(GameStateLine(), "intro level 0 score 0 lives 0 head 13,15 length 5");
    game.Tap(KeySpace);
    game.Frame();
    EXPECT_EQ(GameStateLine(), "menu level 0 score 0 lives 0 head 13,15 length 5");

    // The new-game entry, then the snake started to the left: a cell and a
    // half on, its head is nearest to the cell left of its start.
    game.Click(400, 90);
    game.Frame();
    EXPECT_EQ(GameStateLine(), "play level 1 score 0 lives 3 head 13,15 length 5");
    game.Tap(KeyArrowLeft);
    game.Frames(31);
    EXPECT_EQ(GameStateLine(), "play level 1 score 0 lives 3 head 11,15 length 5");

    // Two screens on at once are both named, in the frame step's order.
    Game.Score = -20;
    Game.Lives = 1;
    ScreenFlags.TransitionScreen = true;
    Snake.SnakeLength = 9;
    EXPECT_EQ(GameStateLine(), "transition+play level 1 score -20 lives 1 head 11,15 length 9");
    ScreenFlags = {};
    ScreenFlags.IntroScreen = false;
    EXPECT_EQ(GameStateLine().substr(0, 5), "none ");
}
