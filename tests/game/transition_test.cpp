// The start of a game and the messages between levels and at its end, run
// through the headless game.
#include <string>

#include "game/campaign.h"
#include "game/level_table.h"
#include "game/play_fixture.h"

using namespace test_sheets;

namespace {

class TransitionTest : public PlayFixture {
protected:
    // Takes the good item left on (12, 15): the transition starts in that
    // frame and shows from the next.
    void ClearTheLevel()
    {
        LeaveOneGoodItemInTheWay();
        Driver().Tap(KeyArrowLeft);
        ASSERT_EQ(FramesUntil([] { return ScreenFlags.TransitionScreen; }, 20), 12);
    }

    // Reverses into the body; the snake dies in the twelfth frame.
    void LoseTheLastLife()
    {
        Game.Lives = 0;
        Driver().Tap(KeyArrowRight);
        ASSERT_EQ(FramesUntil([] { return ScreenFlags.TransitionScreen; }, 20), 12);
        ASSERT_EQ(Game.Lives, -1);
    }

    // Pixels of the large-text row that differ from the menu background.
    int RowDrawnOver(int row)
    {
        int drawn = 0;
        for (int y = 21 * row + 1; y < 21 * row + 22; ++y)
            for (int x = 0; x < 800; ++x)
                if (Frame().Pixel(x, y) != Assets.MenuBackground.Pixel(x, y))
                    ++drawn;
        return drawn;
    }

    void LeaveScoreTableForMenu()
    {
        for (int i = 0; i < 4 && !ScreenFlags.MainMenu; ++i) {
            Driver().Tap(KeyEscape);
            Driver().Frame();
        }
        ASSERT_TRUE(ScreenFlags.MainMenu);
        ASSERT_FALSE(ScreenFlags.HighScoreScreen);
        Driver().Frame();
    }
};

TEST_F(TransitionTest, StartNewGameSetsUpLevelOne)
{
    Game.Score = 55;
    Game.Level = 3;
    Game.Lives = -1;
    StartGame();
    EXPECT_FALSE(ScreenFlags.MainMenu);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Game.Level, 1);
    EXPECT_EQ(Game.Score, 0);
    EXPECT_EQ(Game.Lives, 3);
    EXPECT_EQ(Snake.SnakeLength, 5);
    EXPECT_FALSE(Snake.Started);
    EXPECT_EQ(Cell(25, 25).Code, GoodItem);
    EXPECT_EQ(Cell(4, 3).Code, Empty);
}

TEST_F(TransitionTest, AClearedLevelShowsTheNextForTwoHundredFrames)
{
    StartGame();
    ClearTheLevel();
    EXPECT_EQ(Game.Level, 2);
    const int splashes = Assets.Splash.PlayRequests;

    for (int frame = 1; frame <= 200; ++frame) {
        Driver().Frame();
        ASSERT_TRUE(ScreenFlags.TransitionScreen) << "frame " << frame;
        ASSERT_FALSE(ScreenFlags.PlayScreen) << "frame " << frame;
        if (frame == 1 || frame == 200) {
            EXPECT_EQ(TextMismatches("FLORA WORLD", 23, 12, 14, 21), 0) << "frame " << frame;
            EXPECT_EQ(TextMismatches("LEVEL: 2", 24, 13, 14, 21), 0) << "frame " << frame;
            EXPECT_EQ(Frame().Pixel(400, 20), Assets.MenuBackground.Pixel(400, 20));
        }
    }
    EXPECT_EQ(Frame().Pixel(463, 253), GlyphTop(3)); // the D of WORLD, column 23 + 10
    EXPECT_EQ(Assets.Splash.PlayRequests - splashes, 1);

    // The 201st frame hands over, and play is drawn in it already.
    Driver().Frame();
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(Transition.NextLevelPending);
    EXPECT_FALSE(Transition.SplashPlayed);
    EXPECT_EQ(Transition.TransitionCounter, 0);
    EXPECT_EQ(TextMismatches("LEVEL:  2", 63, 5, 10, 15), 0);
    EXPECT_EQ(Game.Score, 10);
    EXPECT_EQ(Game.Lives, 3);
    EXPECT_EQ(Cell(14, 3).Code, GoodItem);
    EXPECT_EQ(Cell(15, 22).Code, InnerWall);
    EXPECT_FALSE(Snake.Started);
    EXPECT_EQ(Snake.Segments[0].X, 260);
    EXPECT_EQ(Snake.SnakeLength, 5);
}

TEST_F(TransitionTest, TheLastLifeEndsInGameOver)
{
    StartGame();
    LoseTheLastLife();
    const int splashes = Assets.Splash.PlayRequests;
    Driver().Frame();
    EXPECT_EQ(TextMismatches("GAME OVER", 24, 13, 14, 21), 0);
    EXPECT_EQ(RowDrawnOver(12), 0);
    EXPECT_EQ(Assets.Splash.PlayRequests - splashes, 1);

    Driver().Frames(199);
    ASSERT_TRUE(ScreenFlags.TransitionScreen);
    EXPECT_FALSE(ScreenFlags.HighScoreScreen);
    // Still on screen in the handing-over frame.
    Driver().Frame();
    EXPECT_EQ(TextMismatches("GAME OVER", 24, 13, 14, 21), 0);
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(Transition.GameOver);
}

TEST_F(TransitionTest, TheLastLevelEndsTheMission)
{
    // The campaign opened by an earlier mission: the card the first one
    // shows before the table has tests of its own (campaign_screens_test).
    Campaign.Unlocked = true;
    StartGame();
    Game.Level = LastLevel;
    Game.Score = 100;
    BuildPlayfield();
    ClearTheLevel();
    EXPECT_EQ(Game.Level, 4);
    EXPECT_EQ(Game.Score, 130);
    Driver().Frame();
    EXPECT_EQ(TextMismatches("YOU HAVE COMPLETED YOUR MISSION !!!", 11, 13, 14, 21), 0);
    EXPECT_EQ(RowDrawnOver(12), 0);

    Driver().Frames(200);
    EXPECT_EQ(TextMismatches("YOU HAVE COMPLETED YOUR MISSION !!!", 11, 13, 14, 21), 0);
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    // Ready for the next game; the score waits for the table.
    EXPECT_EQ(Game.Level, 1);
    EXPECT_EQ(Game.Score, 130);
    EXPECT_EQ(Cell(25, 25).Code, GoodItem);
    EXPECT_FALSE(Snake.Started);
}

TEST_F(TransitionTest, AGameAfterAGameOverStartsAfresh)
{
    StartGame();
    LoseTheLastLife();
    Driver().Frames(201);
    ASSERT_TRUE(ScreenFlags.HighScoreScreen);
    LeaveScoreTableForMenu();

    StartGame();
    EXPECT_EQ(Game.Lives, 3);
    Driver().Frame();
    ClearTheLevel();
    const int splashes = Assets.Splash.PlayRequests;
    Driver().Frame();
    EXPECT_EQ(Assets.Splash.PlayRequests - splashes, 1);
    EXPECT_EQ(TextMismatches("LEVEL: 2", 24, 13, 14, 21), 0);
    EXPECT_EQ(TextMismatches("FLORA WORLD", 23, 12, 14, 21), 0);
}

TEST_F(TransitionTest, EscapeInTheFrameATransitionStarts)
{
    StartGame();
    LeaveOneGoodItemInTheWay();
    Driver().Tap(KeyArrowLeft);
    Driver().Frames(11);
    Driver().Press(KeyEscape);
    Driver().Frame();
    // Both screens now run, the message drawn over the table.
    EXPECT_TRUE(ScreenFlags.TransitionScreen);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    Driver().Release(KeyEscape);
    Driver().Frames(20);
    EXPECT_EQ(TextMismatches("LEVEL: 2", 24, 13, 14, 21), 0);

    // The table's own exit still works while the message runs on...
    LeaveScoreTableForMenu();
    EXPECT_TRUE(ScreenFlags.TransitionScreen);
    // ...and so does the message's own hand-over to the next level.
    FramesUntil([] { return !ScreenFlags.TransitionScreen; }, 200);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Game.Level, 2);
    EXPECT_EQ(Cell(14, 3).Code, GoodItem);
}

} // namespace
