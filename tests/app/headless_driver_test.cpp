// The headless driver's frame hash, which the replays and the driver's hash
// lines rest on: the hash of the last frame that was flipped, and only when
// a run asks for hashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/devices.h"
#include "core/input_state.h"
#include "platform/application.h"
#include "scores/score_file.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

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
    Screen->Back.Fill(0xFFFF);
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
