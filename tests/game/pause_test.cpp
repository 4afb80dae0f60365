// The pause: P or the Pause key, or the window losing the focus, holds play
// and the messages between levels where they stand until the key comes again.
#include <string>

#include "game/pause.h"
#include "game/play_screen.h"
#include "game/play_fixture.h"

namespace {

// PAUSED in large cells: centred on the field in play, on the screen in a
// transition, on row 18 of both.
constexpr int PausedRow = 18;
constexpr int PausedColumnInPlay = 18;
constexpr int PausedColumnInTransition = 25;

// Where the snake stands and how far the frame counters are.
struct Standing {
    double headX, headY;
    int subStep, playFrames, transitionFrames, score, lives;
    bool operator==(const Standing&) const = default;
};

Standing Now()
{
    return {Snake.HeadX, Snake.HeadY, Snake.SubStep, Play.PlayFrameCounter, Transition.TransitionCounter,
            Game.Score, Game.Lives};
}

class PauseTest : public PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        Driver().Tap(KeyEnter); // the menu's first entry: a new game
        Driver().Frame();
        ASSERT_TRUE(ScreenFlags.PlayScreen);
        Driver().Tap(KeyArrowLeft);
        Driver().Frames(30);
        ASSERT_TRUE(Snake.Started);
    }

    int PausedMismatchesInPlay() const { return TextMismatches("PAUSED", PausedColumnInPlay, PausedRow, 14, 21); }
};

TEST_P(PauseTest, ThePauseKeyHoldsPlayAndTheSameKeyLetsItGoOn)
{
    const int key = GetParam();
    ASSERT_GT(PausedMismatchesInPlay(), 0) << "PAUSED shows before the pause";
    Driver().Tap(key);
    Driver().Frame();
    ASSERT_TRUE(Pause.Paused);
    const Standing paused = Now();
    // Steering keys do nothing either while paused.
    Driver().Tap(KeyArrowUp);
    Driver().Frames(60);
    EXPECT_EQ(Now(), paused);
    EXPECT_EQ(PausedMismatchesInPlay(), 0);

    Driver().Tap(key);
    Driver().Frames(3);
    EXPECT_FALSE(Pause.Paused);
    EXPECT_NE(Now(), paused);
    EXPECT_GT(PausedMismatchesInPlay(), 0);
}

TEST_P(PauseTest, EitherPauseKeyLetsAGamePausedByTheOtherGoOn)
{
    const int other = GetParam() == KeyP ? KeyPause : KeyP;
    Driver().Tap(GetParam());
    Driver().Frame();
    ASSERT_TRUE(Pause.Paused);
    Driver().Tap(other);
    Driver().Frame();
    EXPECT_FALSE(Pause.Paused);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseTest, ::testing::Values(KeyP, KeyPause),
                         [](const auto& test) { return std::string(test.param == KeyP ? "P" : "Pause"); });

using PauseInPlay = PauseTest;

TEST_F(PauseInPlay, LosingTheFocusPausesAndTheGameWaitsForTheKeyAfterTheFocusIsBack)
{
    Driver().LoseFocus();
    Driver().Frame();
    ASSERT_TRUE(Pause.Paused);
    const Standing paused = Now();
    Driver().GainFocus();
    Driver().Frames(40);
    EXPECT_TRUE(Pause.Paused);
    EXPECT_EQ(Now(), paused);
    EXPECT_EQ(PausedMismatchesInPlay(), 0);

    Driver().Tap(KeyP);
    Driver().Frames(3);
    EXPECT_FALSE(Pause.Paused);
    EXPECT_NE(Now(), paused);
}

TEST_F(PauseInPlay, EscapeWhilePausedLeavesForTheHighScoresUnpaused)
{
    Driver().Tap(KeyP);
    Driver().Frame();
    ASSERT_TRUE(Pause.Paused);
    Driver().Tap(KeyEscape);
    Driver().Frames(2);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(Pause.Paused);
}

TEST_F(PauseInPlay, TheTransitionStandsStillWhilePaused)
{
    Driver().Tap(KeyP);
    Driver().Frame();
    Driver().Tap(KeyP);
    Driver().Frame();
    ASSERT_FALSE(Pause.Paused);
    LeaveOneGoodItemInTheWay();
    ResetSnake();
    Driver().Tap(KeyArrowLeft);
    FramesUntil([] { return ScreenFlags.TransitionScreen; }, 40);
    ASSERT_TRUE(ScreenFlags.TransitionScreen);
    Driver().Frames(10);

    Driver().Tap(KeyPause);
    Driver().Frame();
    ASSERT_TRUE(Pause.Paused);
    const int counter = Transition.TransitionCounter;
    Driver().Frames(400); // twice as long as a whole transition
    EXPECT_TRUE(ScreenFlags.TransitionScreen);
    EXPECT_EQ(Transition.TransitionCounter, counter);
    EXPECT_EQ(TextMismatches("PAUSED", PausedColumnInTransition, PausedRow, 14, 21), 0);
    EXPECT_EQ(TextMismatches("LEVEL: 2", 24, 13, 14, 21), 0);

    Driver().Tap(KeyPause);
    FramesUntil([] { return !ScreenFlags.TransitionScreen; }, 250);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Game.Level, 2);
}

// The real window's loop steps no frame while the window is away, but the
// picture it leaves up is the paused one, drawn once, not a game in motion
// that looks hung.
TEST_F(PauseInPlay, TheWindowLeftIsDrawnPausedOnceAndNothingMoves)
{
    Driver().LoseFocus();
    Driver().WindowLoopPass(); // the frame, then the focus goes
    ASSERT_TRUE(Pause.Paused);
    const Standing paused = Now();
    const int presented = Driver().FramesPresented();
    Driver().WindowLoopPass();
    EXPECT_EQ(Driver().FramesPresented(), presented + 1);
    EXPECT_EQ(PausedMismatchesInPlay(), 0);
    Driver().WindowLoopPass();
    Driver().WindowLoopPass();
    EXPECT_EQ(Driver().FramesPresented(), presented + 1);
    EXPECT_EQ(Now(), paused);

    Driver().GainFocus();
    Driver().WindowLoopPass();
    Driver().WindowLoopPass();
    EXPECT_TRUE(Pause.Paused);
    EXPECT_EQ(Now(), paused);
}

TEST(PauseOutsidePlay, NeitherThePauseKeysNorTheFocusPauseTheMenu)
{
    HeadlessGame game(RunFolder());
    game.Tap(KeySpace);
    game.Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    for (int key : {KeyP, KeyPause}) {
        game.Tap(key);
        game.Frames(2);
        EXPECT_FALSE(Pause.Paused);
    }
    game.LoseFocus();
    game.Frame();
    game.GainFocus();
    game.Frame();
    EXPECT_FALSE(Pause.Paused);
    EXPECT_TRUE(ScreenFlags.MainMenu);
}

} // namespace
