// The campaign's music: each world's own piece while a campaign game is on,
// from its first level and again as a new world begins, played over again
// every WorldPieceFrames; the three-level game keeps its two tracks.
#include <gtest/gtest.h>

#include <string>

#include "app/screen_flow.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/campaign.h"
#include "game/playfield.h"
#include "game/transition.h"
#include "platform/key_codes.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace {

// Brings each test to the main menu with music available and switched on. A failed ASSERT here
// keeps the test body from running, so the tests use Music without checking it again.
class WorldMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        game_.Tap(KeySpace);
        game_.Frames(2);
        ASSERT_TRUE(ScreenFlags.MainMenu);
        ASSERT_NE(Music, nullptr);
        ASSERT_TRUE(Switches.MusicOn);
    }

    HeadlessGame game_{RunFolder()};
};

// The name becomes the test's suffix, level is where the campaign game starts, and piece is the
// path that must then be open.
struct StartCase {
    const char* name;
    int level;
    const char* piece;
};

// WithParamInterface adds GetParam() to a fixture that already derives from ::testing::Test.
class WorldPieceAtStart : public WorldMusicTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(WorldPieceAtStart, ACampaignGameStartsWithItsWorldsPiece)
{
    PlayCampaignThisRun(GetParam().level);
    NewGameFromMenu();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Music->OpenFile(), GetParam().piece);
    // A count of 0 means the piece gets its full time before it is played again.
    EXPECT_EQ(FrameLoop.MusicFrameCounter, 0);
}

// One level from each world. Level 40 shares its piece with level 31, used in the last test below.
INSTANTIATE_TEST_SUITE_P(Worlds, WorldPieceAtStart,
                         ::testing::Values(StartCase{"Flora", 1, "music/flora.mid"},
                                           StartCase{"Water", 15, "music/water.mid"},
                                           StartCase{"Metal", 21, "music/metal.mid"},
                                           StartCase{"Stone", 40, "music/stone.mid"},
                                           StartCase{"Fire", 50, "music/fire.mid"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(WorldMusicTest, TheThreeLevelsKeepTheirTwoTracks)
{
    NewGameFromMenu();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    ASSERT_FALSE(Campaign.Playing);
    EXPECT_TRUE(Music->OpenFile() == GameTrackPaths[0] || Music->OpenFile() == GameTrackPaths[1])
        << Music->OpenFile();
    // And the cycle brings a game track, not a world's piece, after
    // MusicFrames as ever.
    FrameLoop.MusicFrameCounter = WorldPieceFrames + 1;
    const int starts = Music->Starts();
    game_.Frame();
    EXPECT_EQ(Music->Starts(), starts);
}

TEST_F(WorldMusicTest, ANewWorldBringsItsPieceAsItsFirstLevelBegins)
{
    PlayCampaignThisRun(10);
    NewGameFromMenu();
    // Every good item is taken away and a single one put at row 15, column 12, where the snake
    // turned left will reach it. Eating it clears the level without playing it through.
    ASSERT_EQ(Music->OpenFile(), "music/flora.mid");
    // Level 10 cleared: the message of the next level, then level 11.
    for (GridCell& cell : Game.Playfield)
        if (cell.Code == GoodItem)
            cell.Code = Empty;
    Game.Playfield[15 * GridColumns + 12].Code = GoodItem;
    game_.Tap(KeyArrowLeft);
    // The frame limit keeps a snake that misses the item from looping for ever; the ASSERT after
    // the loop then reports it.
    for (int frame = 0; frame < 60 && !ScreenFlags.TransitionScreen; ++frame)
        game_.Frame();
    ASSERT_TRUE(ScreenFlags.TransitionScreen);
    EXPECT_EQ(Music->OpenFile(), "music/flora.mid") << "over the message, the world just cleared";
    for (int frame = 0; frame < TransitionFrames + 2 && ScreenFlags.TransitionScreen; ++frame)
        game_.Frame();
    ASSERT_TRUE(ScreenFlags.PlayScreen);
    ASSERT_EQ(Game.Level, 11);
    EXPECT_EQ(Music->OpenFile(), "music/water.mid");
}

// Starting the count at WorldPieceFrames, the first frame only takes it one past the limit; the
// second starts the same piece again and resets the count to 0.
TEST_F(WorldMusicTest, TheWorldsPieceStartsAgainEveryWorldPieceFramesPlusTwo)
{
    PlayCampaignThisRun(31);
    NewGameFromMenu();
    const int starts = Music->Starts();
    FrameLoop.MusicFrameCounter = WorldPieceFrames;
    game_.Frame(); // WorldPieceFrames + 1: not yet past
    EXPECT_EQ(Music->Starts(), starts);
    game_.Frame();
    EXPECT_EQ(Music->Starts(), starts + 1);
    EXPECT_EQ(Music->OpenFile(), "music/stone.mid");
    EXPECT_EQ(FrameLoop.MusicFrameCounter, 0);
}

} // namespace
