// Between two screens: a screen's step only says what happened, and the
// change of screen with the work that goes with it (the next level set up,
// the keys still held latched, a record being named saved) waits for the
// shell, which carries it out as the step returns. Each case runs one step
// by itself on the real game, sees what it asked and that the change is not
// made yet, then carries the hand-overs out as the frame step does.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/screen_flow.h"
#include "core/screen_flags.h"
#include "game/play_fixture.h"
#include "game/snake.h"
#include "game/transition.h"
#include "scores/high_score_screen.h"
#include "screens/main_menu.h"

namespace {

class ScreenFlowTest;

struct FlowCase {
    const char* name;
    bool ScreenFlagSet::*screen; // the screen whose step runs
    std::function<void(ScreenFlowTest&)> setUp;
    std::function<void()> step;
    std::vector<HandOver> asked;
    // What the change leaves: not so after the step, so once carried out.
    std::function<bool()> changed;
};

void PrintTo(const FlowCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScreenFlowTest : public PlayFixture, public ::testing::WithParamInterface<FlowCase> {
public:
    using PlayFixture::Cell;

    // A copy of the game data: a record named here is saved into it.
    std::string GameFolder() override { return folder_.Path(); }

    // Play, with the head on its starting cell and `code` there: the one
    // step of the snake takes it at once. One good item is left elsewhere
    // unless it is the one taken.
    void SnakeMovingOnto(int code)
    {
        StartGame();
        for (GridCell& cell : Game.Playfield)
            if (cell.Code == GoodItem)
                cell.Code = Empty;
        if (code != GoodItem)
            Cell(27, 27).Code = GoodItem;
        Cell(13, 15).Code = code;
        Snake.Started = true;
    }

    // The message between levels as the player sees it.
    void OnTheMessage()
    {
        StartGame();
        ScreenFlags.PlayScreen = false;
        ScreenFlags.TransitionScreen = true;
        Transition.SplashPlayed = true;
        Transition.NextLevelPending = true;
    }

    static void Hold(int key) { Input.KeyState[key & 0xFF] = 0x80; }

    // A fresh press of `key`, made while `screen` was shown.
    static void PressOn(int key, bool ScreenFlagSet::*screen)
    {
        Hold(key);
        Input.KeyWentDown[key & 0xFF] = true;
        Input.ScreensAtPoll.*screen = true;
    }

private:
    RunFolderCopy folder_;
};

const FlowCase Cases[] = {
    {"the last good item taken", &ScreenFlagSet::PlayScreen, [](ScreenFlowTest& t) { t.SnakeMovingOnto(GoodItem); },
     [] { EXPECT_TRUE(UpdateSnake()) << "the panel of this frame shows the next level"; },
     {HandOver::LevelCleared},
     [] {
         return Game.Level == 2 && Transition.NextLevelPending && ScreenFlags.TransitionScreen &&
                !ScreenFlags.PlayScreen;
     }},
    {"a snake lost with an arrow held", &ScreenFlagSet::PlayScreen,
     [](ScreenFlowTest& t) {
         t.SnakeMovingOnto(InnerWall);
         ScreenFlowTest::Hold(KeyArrowUp);
     },
     [] { EXPECT_FALSE(UpdateSnake()); }, {HandOver::SnakeLost},
     [] { return Input.KeyLatch && Game.Lives == 2 && ScreenFlags.PlayScreen; }},
    {"the fourth snake lost", &ScreenFlagSet::PlayScreen,
     [](ScreenFlowTest& t) {
         t.SnakeMovingOnto(OuterWall);
         Game.Lives = 0;
         ScreenFlowTest::Hold(KeyArrowUp);
     },
     [] { UpdateSnake(); }, {HandOver::SnakeLost, HandOver::LastSnakeLost},
     [] {
         return Input.KeyLatch && Transition.GameOver && !Transition.NextLevelPending &&
                ScreenFlags.TransitionScreen && !ScreenFlags.PlayScreen;
     }},
    {"the message's 201st frame before level 2", &ScreenFlagSet::TransitionScreen,
     [](ScreenFlowTest& t) {
         t.OnTheMessage();
         Game.Level = 2;
         Transition.TransitionCounter = TransitionFrames;
         Snake.SnakeLength = 9;
         ScreenFlowTest::Hold(KeyArrowLeft);
     },
     [] { TransitionStep(true); }, {HandOver::MessageEnded},
     [] {
         return ScreenFlags.PlayScreen && !ScreenFlags.TransitionScreen && Snake.SnakeLength == 5 &&
                Input.KeyLatch && !Transition.NextLevelPending && Transition.TransitionCounter == 0 &&
                !Transition.SplashPlayed;
     }},
    {"the message's 201st frame after the last level", &ScreenFlagSet::TransitionScreen,
     [](ScreenFlowTest& t) {
         t.OnTheMessage();
         Game.Level = LastLevel + 1;
         Transition.TransitionCounter = TransitionFrames;
     },
     [] { TransitionStep(true); }, {HandOver::MessageEnded},
     [] {
         return ScreenFlags.HighScoreScreen && !ScreenFlags.TransitionScreen && !ScreenFlags.PlayScreen &&
                Game.Level == 1 && !Transition.NextLevelPending;
     }},
    {"Escape on the message after the last level", &ScreenFlagSet::TransitionScreen,
     [](ScreenFlowTest& t) {
         t.OnTheMessage();
         Game.Level = LastLevel + 1;
         Transition.TransitionCounter = 50;
         ScreenFlowTest::PressOn(KeyEscape, &ScreenFlagSet::TransitionScreen);
     },
     [] { TransitionStep(true); }, {HandOver::GameGivenUp},
     [] {
         return ScreenFlags.HighScoreScreen && !ScreenFlags.TransitionScreen && Game.Level == 1 &&
                !Transition.NextLevelPending && Transition.TransitionCounter == 0 && Input.KeyLatch;
     }},
    {"the table left with a record being named", &ScreenFlagSet::HighScoreScreen,
     [](ScreenFlowTest&) {
         ScreenFlags.MainMenu = false;
         ScreenFlags.HighScoreScreen = true;
         Menu.MenuMusicStarted = true;
         NameEntry.RecordInserted = true;
         NameEntry.NameEntryActive = true;
         NameEntry.NewRecordIndex = 0;
         NameEntry.TypedName = "ACE";
         NameEntry.TypedLength = 3;
         ScreenFlowTest::Hold(KeyEscape);
     },
     [] { HighScoreStep(GameJudged()); }, {HandOver::TableLeft},
     [] {
         return !NameEntry.NameEntryActive && ScoreTable.ScoreLines[0].rfind("ACE|", 0) == 0 &&
                ScreenFlags.MainMenu && !ScreenFlags.HighScoreScreen && !Menu.MenuMusicStarted && Input.KeyLatch;
     }},
};

TEST_P(ScreenFlowTest, AStepSaysWhatHappenedAndTheShellMakesTheChange)
{
    const FlowCase& c = GetParam();
    c.setUp(*this);
    Input.KeyLatch = false;
    ASSERT_TRUE(FrameLoop.HandOversAsked.empty());
    c.step();
    EXPECT_EQ(FrameLoop.HandOversAsked, c.asked);
    EXPECT_FALSE(c.changed()) << "the step made the change itself";
    CarryOutHandOvers(c.screen);
    EXPECT_TRUE(c.changed());
    EXPECT_TRUE(FrameLoop.HandOversAsked.empty());
}

// The case's words run together, each with a capital, as a test's name
// must be.
std::string CaseName(const ::testing::TestParamInfo<FlowCase>& test)
{
    std::string name;
    bool wordStarts = true;
    for (const char* c = test.param.name; *c != '\0'; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (letter || (*c >= '0' && *c <= '9'))
            name += wordStarts && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
        wordStarts = *c == ' ';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(HandOvers, ScreenFlowTest, ::testing::ValuesIn(Cases), CaseName);

class BetweenFrames : public PlayFixture {};

// The menu's New game and the window's close button come between two
// frames, and go through the same queue as a step's hand-overs.
TEST_F(BetweenFrames, NewGameAndTheCloseButtonGoThroughTheQueue)
{
    Input.KeyLatch = false;
    Input.KeyState[KeyArrowLeft & 0xFF] = 0x80;
    NewGameFromMenu();
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(ScreenFlags.MainMenu);
    EXPECT_EQ(Game.Level, 1);
    EXPECT_TRUE(Input.KeyLatch) << "the key held as the game starts has done its part";
    EXPECT_TRUE(FrameLoop.HandOversAsked.empty());

    QuitFromWindow();
    EXPECT_TRUE(ScreenFlags.QuitRequested);
    EXPECT_TRUE(FrameLoop.HandOversAsked.empty());
}

} // namespace
