// The key latch where one screen hands over to the next: a key still held
// from the last screen must not act again on the next, and a key pressed
// afresh after the hand-over must act at once, however the last screen
// ended. Played through the headless driver as a player would.
#include <functional>
#include <ostream>
#include <string>

#include "app/game_state.h"
#include "game/campaign.h"
#include "game/play_fixture.h"
#include "scores/high_score_screen.h"

namespace {

// Where the game stands after the player's last presses.
struct Outcome {
    bool mainMenu;
    bool highScores;
    bool running;
    const char* typedName; // the name of a new record, or null when none is asked for
};

class KeyLatchTest;

struct HandOverCase;
void PrintTo(const HandOverCase& c, std::ostream* out);

struct HandOverCase {
    const char* name;
    // Plays up to the hand-over and through it, until the next screen shows.
    std::function<void(KeyLatchTest&)> handOver;
    bool latchAfterHandOver;
    // What the player does on the next screen.
    std::function<void(KeyLatchTest&)> next;
    Outcome expected;
};

class KeyLatchTest : public PlayFixture, public ::testing::WithParamInterface<HandOverCase> {
public:
    using PlayFixture::Driver;
    using PlayFixture::FramesUntil;
    using PlayFixture::LeaveOneGoodItemInTheWay;

    // A copy of the game data, so that nothing a case does reaches the
    // shared score table.
    std::string GameFolder() override { return folder_.Path(); }

    void StartGameFromTheMenu()
    {
        Driver().Click(400, 90);
        Driver().Frame();
        ASSERT_TRUE(ScreenFlags.PlayScreen);
    }

    // Right, tapped: the snake reverses into its body and dies in the
    // twelfth frame, long after the key was let go.
    void LoseASnake()
    {
        const int lives = Game.Lives;
        Driver().Tap(KeyArrowRight);
        FramesUntil([lives] { return Game.Lives < lives; }, 20);
    }

    // The last snake lost and the GAME OVER message to its end; `held` goes
    // down while the message runs and stays down.
    void GameOver(int held)
    {
        StartGameFromTheMenu();
        Game.Lives = 0;
        LoseASnake();
        ASSERT_TRUE(ScreenFlags.TransitionScreen);
        Driver().Frames(100);
        if (held != KeyNone)
            Driver().Press(held);
        FramesUntil([] { return ScreenFlags.HighScoreScreen; }, 110);
        Driver().Frame();
    }

    // The last good item of the last level taken with a score that beats
    // every entry, and the mission-complete message to its end.
    void MissionComplete(int held)
    {
    // The campaign opened by an earlier mission: the card the first one
    // shows before the table has tests of its own (campaign_screens_test).
    Campaign.Unlocked = true;
        StartGameFromTheMenu();
        Game.Level = LastLevel;
        BuildPlayfield();
        LeaveOneGoodItemInTheWay();
        Game.Score = 1'000'000;
        Driver().Tap(KeyArrowLeft);
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 20);
        Driver().Frames(100);
        if (held != KeyNone)
            Driver().Press(held);
        FramesUntil([] { return ScreenFlags.HighScoreScreen; }, 110);
        // The record goes in, and the prompt shows, in the next frame.
        Driver().Frame();
        ASSERT_TRUE(NameEntry.NameEntryActive);
    }

    void TapAndRun(int key, int frames = 2)
    {
        Driver().Tap(key);
        Driver().Frames(frames);
    }

    // Holds a key down for a while, lets it go, and presses it once more.
    void HoldThenPressAgain(int key, const std::function<void()>& whileHeld)
    {
        Driver().Press(key);
        Driver().Frames(30);
        whileHeld();
        Driver().Release(key);
        Driver().Frames(2);
        whileHeld();
        TapAndRun(key);
    }

private:
    RunFolderCopy folder_;
};

void StillOnTheTable()
{
    EXPECT_TRUE(ScreenFlags.HighScoreScreen) << "a held key left the table";
    EXPECT_FALSE(ScreenFlags.MainMenu);
}

// Escape still held from the screen before does nothing on the table, nor
// does its release; the next fresh press leaves.
void HeldEscapeWaitsThenOneTapLeaves(KeyLatchTest& t)
{
    t.Driver().Frames(30);
    StillOnTheTable();
    t.Driver().Release(KeyEscape);
    t.Driver().Frames(2);
    StillOnTheTable();
    t.TapAndRun(KeyEscape);
}

const HandOverCase Cases[] = {
    {"GameOverThenOneEscape",
     [](KeyLatchTest& t) { t.GameOver(KeyNone); },
     false,
     [](KeyLatchTest& t) { t.TapAndRun(KeyEscape); },
     {true, false, true, nullptr}},
    {"EscapeHeldIntoTheTableAfterGameOver",
     [](KeyLatchTest& t) { t.GameOver(KeyEscape); },
     true,
     HeldEscapeWaitsThenOneTapLeaves,
     {true, false, true, nullptr}},
    {"MissionCompleteThenEveryLetterCounts",
     [](KeyLatchTest& t) { t.MissionComplete(KeyNone); },
     false,
     [](KeyLatchTest& t) {
         t.Driver().Type("abc");
         t.Driver().Frames(5);
     },
     {false, true, true, "ABC"}},
    {"EscapeHeldThroughMissionCompleteKeepsThePrompt",
     [](KeyLatchTest& t) { t.MissionComplete(KeyEscape); },
     true,
     [](KeyLatchTest& t) {
         t.Driver().Frames(30);
         StillOnTheTable();
         t.Driver().Release(KeyEscape);
         t.Driver().Frames(2);
         t.Driver().Type("ab");
         t.Driver().Frames(4);
     },
     {false, true, true, "AB"}},
    {"EscapeHeldFromPlayIntoTheTable",
     [](KeyLatchTest& t) {
         t.StartGameFromTheMenu();
         t.Driver().Press(KeyEscape);
         t.Driver().Frame();
         ASSERT_TRUE(ScreenFlags.HighScoreScreen);
     },
     true,
     HeldEscapeWaitsThenOneTapLeaves,
     {true, false, true, nullptr}},
    {"EscapeHeldFromTheTableIntoTheMenu",
     [](KeyLatchTest& t) {
         t.GameOver(KeyNone);
         t.Driver().Press(KeyEscape);
         t.Driver().Frame();
         ASSERT_TRUE(ScreenFlags.MainMenu);
     },
     true,
     [](KeyLatchTest& t) {
         t.HoldThenPressAgain(KeyEscape, [] { EXPECT_TRUE(FrameLoop.Running) << "a held Escape ended the game"; });
     },
     {false, false, false, nullptr}},
    {"SnakeLostThenEscapeTwiceReachesTheMenu",
     [](KeyLatchTest& t) {
         t.StartGameFromTheMenu();
         t.LoseASnake();
         ASSERT_EQ(Game.Lives, 2);
     },
     false,
     [](KeyLatchTest& t) {
         t.TapAndRun(KeyEscape);
         t.TapAndRun(KeyEscape);
     },
     {true, false, true, nullptr}},
    {"SnakeLostWithRightHeld",
     [](KeyLatchTest& t) {
         t.StartGameFromTheMenu();
         t.Driver().Press(KeyArrowRight);
         t.FramesUntil([] { return Game.Lives == 2; }, 20);
     },
     true,
     [](KeyLatchTest& t) {
         t.Driver().Release(KeyArrowRight);
         t.Driver().Frame();
         t.TapAndRun(KeyEscape);
         t.TapAndRun(KeyEscape);
     },
     {true, false, true, nullptr}},
    {"LevelClearedThenEscapeTwiceReachesTheMenu",
     [](KeyLatchTest& t) {
         t.StartGameFromTheMenu();
         t.LeaveOneGoodItemInTheWay();
         t.Driver().Tap(KeyArrowLeft);
         t.FramesUntil([] { return ScreenFlags.TransitionScreen; }, 20);
         t.FramesUntil([] { return ScreenFlags.PlayScreen; }, 210);
         ASSERT_EQ(Game.Level, 2);
     },
     false,
     [](KeyLatchTest& t) {
         t.TapAndRun(KeyEscape);
         t.TapAndRun(KeyEscape);
     },
     {true, false, true, nullptr}},
};

void PrintTo(const HandOverCase& c, std::ostream* out)
{
    *out << c.name;
}

TEST_P(KeyLatchTest, AFreshPressActsOnceAndAHeldKeyWaitsForARelease)
{
    const HandOverCase& c = GetParam();
    c.handOver(*this);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Input.KeyLatch, c.latchAfterHandOver) << "latch as the next screen starts";

    c.next(*this);
    EXPECT_EQ(ScreenFlags.MainMenu, c.expected.mainMenu);
    EXPECT_EQ(ScreenFlags.HighScoreScreen, c.expected.highScores);
    EXPECT_EQ(FrameLoop.Running, c.expected.running);
    if (c.expected.typedName != nullptr) {
        EXPECT_TRUE(NameEntry.NameEntryActive);
        EXPECT_EQ(NameEntry.TypedName, c.expected.typedName);
    }
}

INSTANTIATE_TEST_SUITE_P(HandOvers, KeyLatchTest, ::testing::ValuesIn(Cases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
