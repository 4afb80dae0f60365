// The shell: the intro, the frame order, the quit path, the music cycle and
// start-up with missing data files, through the real game without a window.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/screen_flow.h"
#include "core/assets.h"
#include "core/constants.h"
#include "core/devices.h"
#include "core/game_files.h"
#include "core/input_state.h"
#include "core/random_track.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "platform/application.h"
#include "scores/score_file.h"
#include "screens/help_screen.h"
#include "support/test_support.h"
#include "tools/headless/headless_game.h"

namespace fs = std::filesystem;

namespace {

// Samples the frame on a coarse grid and fails at the first pixel that differs from the picture.
// Both reads are raw 16-bit values, so a match has to be exact.
bool IntroShown(const HeadlessGame& game)
{
    // Compare a few pixels of the intro picture, leaving out its transparent black.
    int compared = 0;
    for (int y = 5; y < ScreenHeight; y += 37)
        for (int x = 3; x < ScreenWidth; x += 41) {
            const uint16_t expected = Assets.Intro.Pixel(x, y);
            if (expected == 0)
                continue;
            if (game.Buffer().Pixel(x, y) != expected)
                return false;
            ++compared;
        }
    // Zero pixels are skipped, so a picture that is nearly all zero could pass without a single
    // real comparison. Asking for more than 20 matches rules that out.
    return compared > 20;
}

} // namespace

// Runs the intro twice over: pointer movement alone must leave it up, then a fresh game for each
// of two keys must leave it on the first frame after the press.
TEST(Intro, StaysUntilAKeyOrAClickAndIgnoresThePointerMoving)
{
    HeadlessGame game(RunFolder());
    game.Frames(3);
    game.MoveMouse(400, 300);
    game.Frame();
    game.MoveMouse(100, 100);
    game.Frame();
    EXPECT_TRUE(ScreenFlags.IntroScreen);
    EXPECT_TRUE(IntroShown(game));
    EXPECT_FALSE(ScreenFlags.MainMenu);

    // The key is pressed and not released, so the latch must still be set once the menu is up.
    // Escape is one of the two because a cleared latch would let the menu act on the key that is
    // still down.
    for (int key : {KeySpace, KeyEscape}) {
        HeadlessGame again(RunFolder());
        again.Press(key);
        again.Frame();
        EXPECT_FALSE(ScreenFlags.IntroScreen) << key;
        EXPECT_TRUE(ScreenFlags.MainMenu) << key;
        EXPECT_TRUE(Input.KeyLatch) << "the menu must not take the same press as a request to quit";
    }
}

// The picture's width serves as the sign that it is loaded: above 0 while the intro shows, 0 once
// it is left. The inner scope ends the first game before the second starts, which shows that a new
// start loads the picture again.
TEST(Intro, ItsPictureIsLetGoOnceLeftAndANewStartShowsItAgain)
{
    {
        HeadlessGame game(RunFolder());
        game.Frame();
        ASSERT_GT(Assets.Intro.Width(), 0);
        game.Press(KeySpace);
        game.Frame();
        EXPECT_TRUE(ScreenFlags.MainMenu);
        EXPECT_EQ(Assets.Intro.Width(), 0) << "nothing draws the intro after it is left";
    }
    HeadlessGame again(RunFolder());
    again.Frame();
    EXPECT_TRUE(ScreenFlags.IntroScreen);
    EXPECT_TRUE(IntroShown(again));
}

// Tap hands over the press and the release before any frame runs. If one pass took both, the latch
// would already be clear at the first check, so the two checks, one frame apart, pin the press to
// the first frame and the release to the second.
TEST(Intro, AQuickTapIsSeenByTheFrameAfterIt)
{
    HeadlessGame game(RunFolder());
    game.Frame();
    game.Tap(KeySpace);
    game.Frame();
    EXPECT_TRUE(ScreenFlags.MainMenu);
    // The release reaches the game in the next message pass and frees the latch.
    EXPECT_TRUE(Input.KeyLatch);
    game.Frame();
    EXPECT_FALSE(Input.KeyLatch);
}

// A track is opened first so that its closing can be seen. If 2 frames had been presented before
// the quit, the quitting frame makes it 3, and the further Frame() call must leave it at 3.
TEST(LeavingTheGame, FinishesItsFrameClosesTheMusicAndEndsTheLoop)
{
    HeadlessGame game(RunFolder());
    Music->Start(GameTrackPaths[0]);
    ASSERT_TRUE(Music->HasOpenTrack());
    game.Frame();
    const int presented = game.FramesPresented();
    ScreenFlags.QuitRequested = true;
    game.Frame();
    EXPECT_FALSE(game.Running());
    EXPECT_EQ(game.FramesPresented(), presented + 1) << "the quitting frame is still flipped";
    EXPECT_FALSE(Music->HasOpenTrack());
    game.Frame();
    EXPECT_EQ(game.FramesPresented(), presented + 1) << "no frame after the quit";
}

// A result of 1 means that the very next frame ends the loop. The flag checked afterwards is the
// one the test above sets by hand, so both ways out share one path.
TEST(LeavingTheGame, TheWindowCloseButtonLeavesThroughTheQuitPath)
{
    HeadlessGame game(RunFolder());
    game.Frame();
    game.CloseWindow();
    EXPECT_EQ(game.FramesUntilQuit(10), 1);
    EXPECT_TRUE(ScreenFlags.QuitRequested);
}

TEST(MusicCycle, StartsAGameTrackEveryMusicFramesPlusTwoWhileMusicIsOn)
{
    HeadlessGame game(RunFolder());
    const int startsBefore = Music->Starts();
    // Setting the counter by hand saves waiting through a whole period. Counting from 0,
    // MusicFrames + 1 frames bring it one past the limit without a start, and the frame after that
    // starts the track and puts it back to 0.
    FrameLoop.MusicFrameCounter = MusicFrames;
    game.Frame(); // MusicFrames + 1: not yet past
    EXPECT_EQ(Music->Starts(), startsBefore);
    game.Frame(); // past: a track starts and the count begins again
    EXPECT_EQ(Music->Starts(), startsBefore + 1);
    EXPECT_EQ(FrameLoop.MusicFrameCounter, 0);
    EXPECT_TRUE(Music->OpenFile() == GameTrackPaths[0] || Music->OpenFile() == GameTrackPaths[1]) << Music->OpenFile();

    Switches.MusicOn = false;
    // 50 past the limit, a start would be due at once if music were on, so only the switch can be
    // holding it back. The counter is not reset either.
    FrameLoop.MusicFrameCounter = MusicFrames + 50;
    game.Frame();
    EXPECT_EQ(FrameLoop.MusicFrameCounter, MusicFrames + 51) << "with music off the counter keeps growing";
    EXPECT_EQ(Music->Starts(), startsBefore + 1);
}

// Replaces the clock with a fixed second, so the choice can be repeated: two calls within one
// second must agree, and 20 seconds in a row must bring up both tracks.
TEST(MusicCycle, TheRandomTrackFollowsTheClockAndBothTracksOccur)
{
    HeadlessGame game(RunFolder());
    bool seen[3] = {};
    for (int64_t second = 0; second < 20; ++second) {
        CalendarSeconds = [second] { return second + 1700000000; };
        StartRandomTrack();
        const std::string first = Music->OpenFile();
        StartRandomTrack();
        EXPECT_EQ(Music->OpenFile(), first) << "two calls in the same second choose the same track";
        ASSERT_TRUE(first == GameTrackPaths[0] || first == GameTrackPaths[1]) << first;
        // Slot 1 stands for the first track and slot 2 for the second; slot 0 stays unused.
        seen[first == GameTrackPaths[0] ? 1 : 2] = true;
    }
    EXPECT_TRUE(seen[1]);
    EXPECT_TRUE(seen[2]);
}

TEST(Latches, WindowEventsSetAndClearThem)
{
    HeadlessGame game(RunFolder());
    game.Tap(KeySpace); // past the title picture, which a click would leave
    game.Frames(2);
    game.MoveMouse(123, 456);
    game.ButtonDown(3);
    game.Frame();
    EXPECT_EQ(Input.MouseX, 123);
    EXPECT_EQ(Input.MouseY, 456);
    EXPECT_TRUE(Input.MouseLatch) << "any button sets the mouse latch";
    EXPECT_FALSE(Input.LeftButtonPressed);
    game.ButtonUp(3);
    // The release of button 3 and the press of button 1 are both sent before the one frame that
    // follows. The latch must end up set because the press comes last.
    game.ButtonDown(1);
    game.Frame();
    EXPECT_TRUE(Input.MouseLatch) << "the left button sets it again";
    EXPECT_TRUE(Input.LeftButtonPressed);
    game.Frame();
    EXPECT_FALSE(Input.LeftButtonPressed) << "the press edge lasts one frame however long the button is held";
    game.ButtonUp(1);
    game.Frame();
    EXPECT_FALSE(Input.MouseLatch);

    // The latch is set by hand, so the next two checks look only at what a press and a release do
    // to a latch that is already set.
    Input.KeyLatch = true;
    game.Press(KeyArrowLeft);
    game.Frame();
    EXPECT_TRUE(Input.KeyLatch) << "a press does not clear the latch";
    game.Release(KeyArrowLeft);
    game.Frame();
    EXPECT_FALSE(Input.KeyLatch) << "any release clears it";
}

TEST(StartUp, AMissingHelpFileIsReportedAndSkipsTheScoreTable)
{
    // The test works on a copy of the run folder, so removing a file leaves the shared one whole
    // for other tests.
    RunFolderCopy folder;
    fs::remove(fs::path(folder.Path()) / HelpFilePath);
    HeadlessGame game(folder.Path());
    ASSERT_EQ(Application.ShownErrors.size(), 1u);
    EXPECT_EQ(Application.ShownErrors[0], "Cannot open file data/help.dat");
    EXPECT_EQ(HelpLines.Count(), 0);
    // The score file is still in the folder, yet no line of it is loaded: the help text is read
    // first, and its failure ends the loading of both.
    EXPECT_EQ(ScoreTable.ScoreLines.Count(), 0);
    // The pictures are there all the same, and the loop runs.
    game.Frame();
    EXPECT_TRUE(IntroShown(game));
}

// The mirror of the test above: the help text was already read when the score file failed, so its
// lines stay and only the table is empty.
TEST(StartUp, AMissingScoreFileIsReportedAndTheHelpTextStays)
{
    RunFolderCopy folder;
    fs::remove(fs::path(folder.Path()) / ScoreFilePath);
    HeadlessGame game(folder.Path());
    ASSERT_EQ(Application.ShownErrors.size(), 1u);
    EXPECT_EQ(Application.ShownErrors[0], "Cannot open file data/scores.sco");
    EXPECT_GT(HelpLines.Count(), 0);
    EXPECT_EQ(ScoreTable.ScoreLines.Count(), 0);
}

TEST(StartUp, FromAnotherFolderEverySheetIsEmptyAndTheGameStillRuns)
{
    const fs::path empty = fs::path(TempFolder()) / "empty-run-folder";
    fs::create_directories(empty);
    {
        HeadlessGame game(empty.string());
        EXPECT_TRUE(Assets.Intro.Empty());
        EXPECT_TRUE(Assets.Font.Empty());
        EXPECT_TRUE(Assets.Boom.Empty());
        // Both data files are missing here, but only one error appears, since the first failure
        // skips the second file.
        ASSERT_EQ(Application.ShownErrors.size(), 1u);
        game.Press(KeySpace);
        game.Frames(5);
        EXPECT_TRUE(ScreenFlags.MainMenu);
        EXPECT_EQ(game.Buffer().Pixel(400, 300), 0) << "nothing to draw: the frame stays black";
    }
    // The inner scope has ended the game by now, so nothing is still running from the folder when
    // it is removed.
    fs::remove_all(empty);
}

TEST(FrameOrder, AScreenSwitchedOnEarlierInTheFrameDrawsOverItAndALaterOneWaits)
{
    HeadlessGame game(RunFolder());
    game.Frame();

    // Help and play both on: both steps run, and play, later in the order,
    // covers the help text with its own picture.
    ScreenFlags.IntroScreen = false;
    ScreenFlags.HelpScreen = true;
    ScreenFlags.PlayScreen = true;
    // Play is switched on by its flag and not through the menu, so the level, the playfield and
    // the snake have to be set up here before its first frame.
    Game.Level = 1;
    BuildPlayfield();
    ResetSnake();
    game.Frame();
    // This one pixel tells the screens apart for the rest of the test; its value under play is
    // what the help screen and the score table are compared with.
    const uint16_t playPixel = game.Buffer().Pixel(700, 400);
    ScreenFlags.PlayScreen = false;
    game.Frame();
    EXPECT_NE(game.Buffer().Pixel(700, 400), playPixel) << "the help screen alone looks different";
    ScreenFlags.HelpScreen = false;

    // Play switches the high-score screen on with Escape: that screen comes
    // earlier in the order, so it shows from the next frame, not this one.
    ScreenFlags.PlayScreen = true;
    game.Press(KeyEscape);
    game.Frame();
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_EQ(game.Buffer().Pixel(700, 400), playPixel) << "this frame still shows play";
    game.Release(KeyEscape);
    game.Frame();
    EXPECT_NE(game.Buffer().Pixel(700, 400), playPixel) << "the table shows from the next frame";
}
