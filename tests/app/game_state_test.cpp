// Start-up again in the same process: what an earlier start opened and built
// is gone, and the new start reads its own run folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_state.h"
#include "app/screen_flow.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "game/playfield.h"
#include "platform/sprite_sheet.h"
#include "scores/score_file.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

namespace {

// Pixels of the empty cells of the field's top rows that are not `expected`
// (the world picture doubled, or black where none is shown).
int EmptyCellMismatches(const HeadlessGame& game, const SpriteSheet* expected)
{
    int wrong = 0;
    for (int y = 20; y < 80; ++y)
        for (int x = 20; x < 580; ++x)
            if (game.Buffer().Pixel(x, y) != (expected ? expected->Pixel(x / 2, y / 2) : 0))
                ++wrong;
    return wrong;
}

void PlayLevel(HeadlessGame& game, int level)
{
    ScreenFlags.IntroScreen = false;
    ScreenFlags.MainMenu = true;
    NewGameFromMenu();
    Game.Level = level;
    game.Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
}

} // namespace

TEST(ResetAllGameState, ANewStartReadsTheWorldBackgroundsOfItsOwnFolder)
{
    SpriteSheet water;
    ASSERT_TRUE(water.LoadPicture(RunFolder() + "/" + WorldBackgroundFiles[1].Path));
    {
        HeadlessGame game(RunFolder());
        PlayLevel(game, 11);
        EXPECT_EQ(EmptyCellMismatches(game, &water), 0) << "the water world is read and shown";
    }

    // The same world where its picture is missing: nothing is shown, not the
    // picture the earlier start read.
    RunFolderCopy folder;
    ASSERT_TRUE(fs::remove(folder.File(WorldBackgroundFiles[1].Path)));
    HeadlessGame game(folder.Path());
    PlayLevel(game, 11);
    EXPECT_EQ(EmptyCellMismatches(game, nullptr), 0);
}

TEST(ResetAllGameState, ClosesTheDevicesAndForgetsAFailedSave)
{
    RunFolderCopy folder;
    const fs::path oldFolder = fs::current_path();
    fs::current_path(folder.Path());
    OpenWindowDevices(true);
    OpenMusicPlayer();
    ASSERT_NE(Screen, nullptr);

    // A plain file in place of the data folder: the save fails.
    fs::remove_all("data");
    std::ofstream("data") << "not a folder";
    SaveScoreTableInBackground();
    WaitForScoreSave();
    Input.KeyLatch = true;
    Game.Score = 70;

    ResetAllGameState();
    EXPECT_EQ(Screen, nullptr);
    EXPECT_EQ(InputDev, nullptr);
    EXPECT_EQ(Music, nullptr);
    EXPECT_NO_THROW(RaiseFailedScoreSave()) << "an earlier start's failure is not the new start's";
    EXPECT_FALSE(Input.KeyLatch);
    EXPECT_EQ(Game.Score, 0);
    fs::current_path(oldFolder);
}
