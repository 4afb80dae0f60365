// Escape during the messages between levels, at the end of a game and after
// the last level, paused or not: the game is given up for the high-score
// table, as Escape in play does.
#include <string>

#include "game/campaign.h"
#include "game/pause.h"
#include "game/play_fixture.h"

namespace {

enum class Message { NextLevel, GameOver, MissionComplete };

struct EscapeCase {
    std::string name;
    Message message;
    bool paused;
};

class EscapeInMessage : public PlayFixture, public ::testing::WithParamInterface<EscapeCase> {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        StartGame();
        Driver().Frame();
        ASSERT_TRUE(ScreenFlags.PlayScreen);
    }

    // Play brought to the message asked for, ten frames into it.
    void ReachMessage(Message message)
    {
        if (message == Message::GameOver)
            Game.Lives = 0;
        if (message == Message::MissionComplete) {
            Game.Level = LastLevel;
            // The campaign opened by an earlier mission: the card the first
            // one shows before the table has tests of its own
            // (campaign_screens_test).
            Campaign.Unlocked = true;
        }
        if (message == Message::GameOver) {
            // Straight back into the body: the last snake dies.
            Driver().Tap(KeyArrowRight);
        } else {
            LeaveOneGoodItemInTheWay();
            Driver().Tap(KeyArrowLeft);
        }
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 40);
        Driver().Frames(10);
        ASSERT_TRUE(ScreenFlags.TransitionScreen);
        ASSERT_FALSE(ScreenFlags.PlayScreen);
    }
};

TEST_P(EscapeInMessage, LeavesForTheHighScoresAsInPlay)
{
    const EscapeCase& c = GetParam();
    Game.Score = 40;
    ReachMessage(c.message);
    if (c.paused) {
        Driver().Tap(KeyP);
        Driver().Frame();
        ASSERT_TRUE(Pause.Paused);
    }
    const int score = Game.Score;
    Driver().Press(KeyEscape);
    Driver().Frame();
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(Pause.Paused);
    EXPECT_FALSE(Transition.NextLevelPending);
    EXPECT_FALSE(Transition.GameOver);
    EXPECT_EQ(Transition.TransitionCounter, 0);
    EXPECT_EQ(Game.Score, score);
    // The same Escape, still held, does not leave the table at once.
    Driver().Frames(3);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    Driver().Release(KeyEscape);
    Driver().Frames(2);
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    // A new game from the menu starts at level 1 with four snakes.
    Driver().Tap(KeyEscape);
    Driver().Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    StartGame();
    Driver().Frame();
    EXPECT_EQ(Game.Level, 1);
    EXPECT_EQ(Game.Lives, NewGameLives);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Escape, EscapeInMessage,
    ::testing::Values(EscapeCase{"LevelMessage", Message::NextLevel, false},
                      EscapeCase{"LevelMessagePaused", Message::NextLevel, true},
                      EscapeCase{"GameOver", Message::GameOver, false},
                      EscapeCase{"GameOverPaused", Message::GameOver, true},
                      EscapeCase{"MissionComplete", Message::MissionComplete, false},
                      EscapeCase{"MissionCompletePaused", Message::MissionComplete, true}),
    [](const auto& test) { return test.param.name; });

} // namespace
