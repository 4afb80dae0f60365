// Whole games played from the main menu with scripted keys: one that takes
// every good item of the three levels, one that loses all four snakes.
//
// Set CORVANEL_SHOTS to a folder to keep PNG files of the key frames.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/level_table.h"
#include "game/play_fixture.h"

using namespace test_sheets;

namespace {

// Hold `key` at a cell boundary, then let the snake run `cells` cells.
struct Move {
    int key;
    int cells;
};

struct LevelRoute {
    int level;
    std::vector<Move> moves;
    int scoreAfter;
    int lengthAfter;
};

// Routes that pass over every good item and no bad one, never crossing the
// snake's own body or a wall. The snake waits on (13, 15) facing left.
const LevelRoute Routes[] = {
    // The four corners: left, up to (4, 4), right to (25, 4), down, left.
    {1, {{KeyArrowLeft, 9}, {KeyArrowUp, 11}, {KeyArrowRight, 21}, {KeyArrowDown, 21}, {KeyArrowLeft, 21}}, 40, 9},
    // Up the left side, along row 3 over three items, back along row 7 over
    // (15, 7), down column 11 over (11, 24), under the post to (19, 24).
    {2,
     {{KeyArrowLeft, 9}, {KeyArrowUp, 12}, {KeyArrowRight, 21}, {KeyArrowDown, 4}, {KeyArrowLeft, 14}, {KeyArrowDown, 19}, {KeyArrowRight, 8}, {KeyArrowUp, 2}},
     160,
     11},
    // Into (2, 15) from below, out through column 3, over (14, 3), round the
    // bad item on row 2, down column 28, into (27, 15), down and along row 26.
    {3,
     {{KeyArrowDown, 3},
      {KeyArrowLeft, 11},
      {KeyArrowUp, 3},
      {KeyArrowRight, 1},
      {KeyArrowUp, 12},
      {KeyArrowRight, 11},
      {KeyArrowUp, 1},
      {KeyArrowRight, 14},
      {KeyArrowDown, 13},
      {KeyArrowLeft, 1},
      {KeyArrowDown, 11},
      {KeyArrowLeft, 13}},
     280,
     9},
};

class WholeGameTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The first entry of the main menu starts the game.
        Driver().Click(400, 90);
        Driver().Frame();
        ASSERT_TRUE(ScreenFlags.PlayScreen);
        ASSERT_EQ(Game.Level, 1);
    }

    void Shot(const std::string& name)
    {
        if (const char* folder = std::getenv("CORVANEL_SHOTS"))
            Driver().SavePng(std::string(folder) + "/" + name + ".png");
    }

    // Plays a route until the level's last good item starts the transition.
    void PlayRoute(const LevelRoute& route)
    {
        ASSERT_EQ(Game.Level, route.level);
        ASSERT_FALSE(Snake.Started);
        const int lives = Game.Lives;
        for (size_t i = 0; i + 1 < route.moves.size(); ++i) {
            Driver().Tap(route.moves[i].key);
            Driver().Frames(20 * route.moves[i].cells);
            ASSERT_TRUE(ScreenFlags.PlayScreen) << "move " << i;
            ASSERT_EQ(Game.Lives, lives) << "move " << i;
            if (i == route.moves.size() / 2)
                Shot("level" + std::to_string(route.level) + "-play");
        }
        Driver().Tap(route.moves.back().key);
        FramesUntil([] { return ScreenFlags.TransitionScreen; }, 20 * route.moves.back().cells);
        ASSERT_TRUE(ScreenFlags.TransitionScreen);
        EXPECT_EQ(Game.Lives, lives);
        EXPECT_EQ(Game.Score, route.scoreAfter);
        EXPECT_EQ(Snake.SnakeLength, route.lengthAfter);
        EXPECT_EQ(Game.Level, route.level + 1);
    }

    void LoseASnake()
    {
        const int lives = Game.Lives;
        Driver().Tap(KeyArrowRight); // back into the body
        FramesUntil([lives] { return Game.Lives < lives; }, 20);
    }
};

TEST_F(WholeGameTest, EveryGoodItemOfEveryLevel)
{
    // The campaign opened by an earlier mission: the card the first one
    // shows before the table has tests of its own (campaign_screens_test).
    Campaign.Unlocked = true;
    Shot("level1-start");
    for (const LevelRoute& route : Routes) {
        SCOPED_TRACE("level " + std::to_string(route.level));
        PlayRoute(route);
        if (HasFatalFailure())
            return;
        Driver().Frames(100);
        Shot("level" + std::to_string(route.level) + "-transition");
        if (route.level < LastLevel) {
            EXPECT_EQ(TextMismatches("FLORA WORLD", 23, 12, 14, 21), 0);
            EXPECT_EQ(TextMismatches("LEVEL: " + std::to_string(route.level + 1), 24, 13, 14, 21), 0);
        } else {
            EXPECT_EQ(TextMismatches("YOU HAVE COMPLETED YOUR MISSION !!!", 11, 13, 14, 21), 0);
        }
        Driver().Frames(101);
        ASSERT_FALSE(ScreenFlags.TransitionScreen);
        Shot("level" + std::to_string(route.level) + "-after");
    }
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_EQ(Game.Level, 1);
    EXPECT_EQ(Game.Score, 280);
    Driver().Frame();
    Shot("mission-scores");
}

TEST_F(WholeGameTest, FourSnakesLost)
{
    PlayRoute(Routes[0]);
    ASSERT_FALSE(HasFatalFailure());
    Driver().Frames(201);
    ASSERT_TRUE(ScreenFlags.PlayScreen);

    // Straight up into the bar above the start, then three reversals.
    Driver().Tap(KeyArrowUp);
    FramesUntil([] { return Game.Lives == 2; }, 200);
    Shot("gameover-first-death");
    EXPECT_EQ(Snake.Segments[0].X, 259);
    for (int lives = 1; lives >= 0; --lives) {
        LoseASnake();
        EXPECT_EQ(Game.Lives, lives);
        EXPECT_TRUE(ScreenFlags.PlayScreen);
    }
    LoseASnake();
    EXPECT_EQ(Game.Lives, -1);
    EXPECT_TRUE(ScreenFlags.TransitionScreen);
    EXPECT_FALSE(ScreenFlags.PlayScreen);

    Driver().Frames(200);
    Shot("gameover-transition");
    EXPECT_EQ(TextMismatches("GAME OVER", 24, 13, 14, 21), 0);
    EXPECT_TRUE(ScreenFlags.TransitionScreen);
    Driver().Frame();
    EXPECT_TRUE(ScreenFlags.HighScoreScreen);
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
    EXPECT_EQ(Game.Score, 40);
    EXPECT_EQ(Game.Level, 2);
    Driver().Frame();
    Shot("gameover-scores");
}

} // namespace
