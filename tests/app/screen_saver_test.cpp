// The screensaver runs on the menus and in a pause, and is held off only
// while a game is played.
#include <gtest/gtest.h>

#include "core/devices.h"
#include "core/screen_flags.h"
#include "platform/key_codes.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

TEST(ScreenSaver, IsHeldOffOnlyWhileAGameIsPlayed)
{
    HeadlessGame game(RunFolder());
    game.Frames(3);
    EXPECT_FALSE(DisplayDev->ScreenSaverHeld()) << "on the intro";
    game.Tap(KeySpace);
    game.Frames(3);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    EXPECT_FALSE(DisplayDev->ScreenSaverHeld()) << "on the main menu";

    game.MoveMouse(400, 90);
    game.Frames(2);
    game.Click(400, 90); // a new game
    game.Frames(2);
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(DisplayDev->ScreenSaverHeld()) << "in play";

    game.Tap(KeyP);
    game.Frames(2);
    EXPECT_FALSE(DisplayDev->ScreenSaverHeld()) << "in a pause";
    game.Tap(KeyP);
    game.Frames(2);
    EXPECT_TRUE(DisplayDev->ScreenSaverHeld()) << "in play again";

    game.Tap(KeyEscape); // leaves the game for the high scores
    game.Frames(3);
    ASSERT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(DisplayDev->ScreenSaverHeld()) << "after the game";
}
