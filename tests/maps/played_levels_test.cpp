// The first and last level of every world played through the real game:
// the steady player's keys, pressed at the cell boundaries where the game
// reads them, clear the level without losing a snake, in under two minutes
// of play, the snake at each world's pace. And every key that can start the snake, on every level, as the
// map test reads the game's rules: Left, Up and Down each have their open
// cells, Right and Space lose the snake on any map.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/screen_flow.h"
#include "core/screen_flags.h"
#include "game/campaign.h"
#include "game/level_table.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/transition.h"
#include "maps/map_file.h"
#include "platform/key_codes.h"
#include "support/test_support.h"
#include "tools/contact_sheet/autopilot.h"
#include "tools/contact_sheet/map_routes.h"
#include "tools/headless/headless_game.h"

namespace {

constexpr int TwoMinutesOfFrames = 2 * 60 * 60;

KeyCode KeyOf(HeadWay way)
{
    switch (way) {
    case DirectionLeft: return KeyArrowLeft;
    case DirectionRight: return KeyArrowRight;
    case DirectionUp: return KeyArrowUp;
    default: return KeyArrowDown;
    }
}

LevelMap MapOf(int level)
{
    if (level < FirstLevelFile)
        return BuiltInMap(level);
    const MapReading reading = ReadMapFile(RunFolder() + "/" + LevelFilePath(level));
    EXPECT_TRUE(reading.Map.has_value()) << reading.Error;
    return reading.Map.value_or(BuiltInMap(1));
}

struct Played {
    bool cleared = false;
    int frames = 0;
    int livesLost = 0;
};

// Plays `level` in a new run of the game with the given keys, one a cell:
// a new game from the main menu, then the level's map in the playfield.
Played PlayLevel(int level, const std::vector<HeadWay>& ways)
{
    HeadlessGame game(RunFolder());
    game.Tap(KeySpace);
    game.Frames(2);
    EXPECT_TRUE(ScreenFlags.MainMenu);
    NewGameFromMenu();
    Game.Level = level;
    BuildPlayfield(MapOf(level));
    ResetSnake();
    const int lives = Game.Lives;

    Played played;
    KeyCode held = KeyNone;
    size_t next = 0; // the way the next cell is entered by
    const int framesPerCell = FramesPerCell(level);
    while (played.frames < TwoMinutesOfFrames + framesPerCell) {
        // The game reads the keys when the snake waits and at every cell
        // boundary, at the world's pace: hold the key of the cell to come
        // in those frames.
        const bool readsKeys = !Snake.Started || Snake.SubStep == framesPerCell;
        if (readsKeys && next < ways.size()) {
            const KeyCode key = KeyOf(ways[next++]);
            if (key != held) {
                if (held != KeyNone)
                    game.Release(held);
                game.Press(key);
                held = key;
            }
        }
        game.Frame();
        ++played.frames;
        if (Transition.NextLevelPending) {
            played.cleared = Game.Level == level + 1;
            break;
        }
        if (!ScreenFlags.PlayScreen)
            break;
    }
    if (held != KeyNone)
        game.Release(held);
    played.livesLost = lives - Game.Lives;
    return played;
}

int BadItemsLeft()
{
    int count = 0;
    for (const GridCell& cell : Game.Playfield)
        count += cell.Code == BadItem;
    return count;
}

TEST(FirstKeyTest, EveryKeyThatStartsTheSnakeOnEveryLevel)
{
    const struct {
        KeyCode key;
        const char* name;
        bool losesTheSnake; // on any map: the head turns into the body, or stops for it
    } keys[] = {
        {KeyArrowLeft, "Left", false}, {KeyArrowUp, "Up", false},  {KeyArrowDown, "Down", false},
        {KeyArrowRight, "Right", true}, {KeySpace, "Space", true},
    };
    HeadlessGame game(RunFolder());
    game.Tap(KeySpace);
    game.Frames(2);
    ASSERT_TRUE(ScreenFlags.MainMenu);
    NewGameFromMenu();
    for (int level = 1; level <= LevelMapCount; ++level) {
        const LevelMap map = MapOf(level);
        for (const auto& key : keys) {
            SCOPED_TRACE("level " + std::to_string(level) + ", " + key.name + " first");
            Game.Level = level;
            Game.Lives = 3;
            BuildPlayfield(map);
            ResetSnake();
            const int badItems = BadItemsLeft();
            // The key held until the head has crossed the cells the map
            // keeps open for it, and a frame into the next one.
            game.Press(key.key);
            game.Frames(FreeCellsForFirstKey * FramesPerCell(level) + 1);
            game.Release(key.key);
            game.Frame();
            ASSERT_TRUE(ScreenFlags.PlayScreen);
            EXPECT_EQ(Game.Lives < 3, key.losesTheSnake);
            EXPECT_EQ(BadItemsLeft(), badItems);
        }
    }
}

// One world at a time, each a suite of its own, so that each is a test of
// its own for the test runner, with its own time limit.
class PlayedWorldTest : public ::testing::TestWithParam<int> {};

TEST_P(PlayedWorldTest, TheFirstAndLastLevelAreClearedInTime)
{
    const int world = GetParam();
    for (int level : {world * 10 + 1, world * 10 + 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const int framesPerCell = FramesPerCell(level);
        const AutopilotRun run = PlayMap(MapOf(level), TwoMinutesOfFrames / framesPerCell);
        ASSERT_TRUE(run.Cleared);
        const Played played = PlayLevel(level, run.Ways);
        EXPECT_TRUE(played.cleared);
        EXPECT_EQ(played.livesLost, 0);
        EXPECT_LE(played.frames, TwoMinutesOfFrames);
        // The game takes the last item the moment the head is half into its
        // cell: the cells the player crossed, give or take that half.
        EXPECT_NEAR(played.frames, run.Cells * framesPerCell, framesPerCell);
    }
}

INSTANTIATE_TEST_SUITE_P(Flora, PlayedWorldTest, ::testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Water, PlayedWorldTest, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Metal, PlayedWorldTest, ::testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Stone, PlayedWorldTest, ::testing::Values(3));
INSTANTIATE_TEST_SUITE_P(Fire, PlayedWorldTest, ::testing::Values(4));

} // namespace
