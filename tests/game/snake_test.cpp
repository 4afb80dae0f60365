// The snake frame by frame: UpdateSnake is called directly with the keys of
// each frame, on a headless display with stand-in sprites.
#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "app/screen_flow.h"
#include "core/assets.h"
#include "core/devices.h"
#include "core/input_state.h"
#include "core/screen_flags.h"
#include "core/switches.h"
#include "game/level_table.h"
#include "game/playfield.h"
#include "game/snake.h"
#include "game/test_sheets.h"
#include "game/transition.h"
#include "platform/display.h"

using namespace test_sheets;

namespace {

constexpr uint16_t Background = 0x0421;

class SnakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAllGameState();
        display_ = Display::OpenHeadless();
        previousDisplay_ = DisplayDev;
        DisplayDev = display_.get();
        previousSprites_ = std::move(Assets.SnakeSprites);
        Assets.SnakeSprites = SnakeSheet();
        ScreenFlags.IntroScreen = false;
        ScreenFlags.PlayScreen = true;
        StartLevel(1);
        Game.Lives = 3;
    }

    void TearDown() override
    {
        Assets.SnakeSprites = std::move(previousSprites_);
        DisplayDev = previousDisplay_;
        ResetAllGameState();
    }

    void StartLevel(int level)
    {
        Game.Level = level;
        BuildPlayfield();
        ResetSnake();
    }

    // One frame of the snake with exactly these keys held; a key held now
    // and not in the frame before went down, as the poll finds it.
    void Frame(std::initializer_list<int> keys = {}) { Frame(std::vector<int>(keys)); }
    void Frame(const std::vector<int>& keys)
    {
        uint8_t before[256];
        std::copy(std::begin(Input.KeyState), std::end(Input.KeyState), before);
        for (auto& key : Input.KeyState)
            key = 0;
        for (int key : keys)
            Input.KeyState[key] = 0x80;
        for (int k = 0; k < 256; ++k)
            Input.KeyWentDown[k] = Input.KeyState[k] != 0 && before[k] == 0;
        DisplayDev->Back.Fill(Background);
        UpdateSnake();
        // The hand-over play asked for, as the frame step carries it out.
        CarryOutHandOvers(&ScreenFlagSet::PlayScreen);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    GridCell& Cell(int column, int row) { return Game.Playfield[row * 30 + column]; }

    // A moving snake on a straight line with its head on cell (column, row),
    // every segment heading `direction` and the body trailing behind.
    void PlaceStraightSnake(int column, int row, int32_t direction, int32_t bodyDirection)
    {
        int dx = 0, dy = 0;
        switch (direction) {
        case DirectionLeft: dx = 20; break;
        case DirectionRight: dx = -20; break;
        case DirectionUp: dy = 20; break;
        default: dy = -20; break;
        }
        Snake.SnakeLength = 5;
        for (int i = 0; i < 5; ++i)
            Snake.Segments[i] = {20 * column + i * dx, 20 * row + i * dy, i == 0 ? direction : bodyDirection};
        Snake.HeadX = 20 * column;
        Snake.HeadY = 20 * row;
        Snake.RequestedDirection = direction;
        Snake.SubStep = 0;
        Snake.Started = true;
    }

    std::unique_ptr<Display> display_;
    Display* previousDisplay_ = nullptr;
    SpriteSheet previousSprites_;
};

TEST_F(SnakeTest, WaitsInPlaceUntilAKeyThenMovesInTheSameFrame)
{
    Frames(30);
    EXPECT_FALSE(Snake.Started);
    EXPECT_EQ(Snake.Segments[0].X, 260);
    EXPECT_EQ(Snake.Segments[4].X, 340);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Snake.Segments[i].Y, 300);
    const BackBuffer& frame = DisplayDev->Back;
    EXPECT_EQ(frame.Pixel(260, 300), Background); // the sprite's black corner
    EXPECT_EQ(frame.Pixel(261, 301), HeadColour);
    EXPECT_EQ(frame.Pixel(279, 319), HeadColour);
    EXPECT_EQ(frame.Pixel(281, 301), BodyColour);
    EXPECT_EQ(frame.Pixel(359, 319), BodyColour);
    EXPECT_EQ(frame.Pixel(360, 310), Background);
    EXPECT_EQ(frame.Pixel(259, 310), Background);

    Frame({KeyArrowUp});
    EXPECT_TRUE(Snake.Started);
    EXPECT_EQ(Snake.Segments[0].X, 260);
    EXPECT_EQ(Snake.Segments[0].Y, 299);
    EXPECT_EQ(Snake.SubStep, 1);
    // Drawn at rest and after the step: the tail's old last column is still
    // there, and the head shows one row higher.
    EXPECT_EQ(frame.Pixel(359, 310), BodyColour);
    EXPECT_EQ(frame.Pixel(265, 299), HeadColour);
}

TEST_F(SnakeTest, KeysAtACellBoundaryInTheirOrderOfPriority)
{
    const struct {
        std::vector<int> keys;
        int32_t direction;
    } cases[] = {
        {{}, DirectionLeft},
        {{KeyArrowDown}, DirectionDown},
        {{KeyArrowLeft, KeyArrowRight}, DirectionRight},
        {{KeyArrowRight, KeyArrowUp}, DirectionUp},
        {{KeyArrowUp, KeyArrowDown}, DirectionDown},
        {{KeyArrowLeft, KeyArrowRight, KeyArrowUp, KeyArrowDown}, DirectionDown},
        {{KeyArrowDown, KeySpace}, DirectionNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("case with " + std::to_string(c.keys.size()) + " keys, expecting " + std::to_string(c.direction));
        StartLevel(1);
        Frame({KeyArrowLeft});
        Frames(19);
        ASSERT_EQ(Snake.SubStep, 20);
        Frame(c.keys);
        EXPECT_EQ(Snake.RequestedDirection, c.direction);
        EXPECT_EQ(Snake.Segments[0].Direction, c.direction);
        // Segment 1 takes the head's old direction.
        EXPECT_EQ(Snake.Segments[1].Direction, DirectionLeft);
    }
}

TEST_F(SnakeTest, TheFirstKeyFollowsTheSameOrder)
{
    Frame({KeyArrowUp, KeyArrowDown, KeyArrowRight});
    EXPECT_EQ(Snake.RequestedDirection, DirectionDown);
    EXPECT_EQ(Snake.Segments[0].Y, 301);
}

TEST_F(SnakeTest, KeysBetweenBoundariesTurnOnlyAtTheNextCell)
{
    Frame({KeyArrowLeft});
    Frames(9);
    Frame({KeyArrowUp});
    Frame({KeyArrowDown});
    Frames(8);
    EXPECT_EQ(Snake.RequestedDirection, DirectionLeft);
    EXPECT_EQ(Snake.Segments[0].X, 240);
    EXPECT_EQ(Snake.Segments[0].Y, 300);
    // The next frame is the boundary; nothing is held there, and the last
    // arrow tapped since the last cell turns the snake as if still held.
    Frame();
    EXPECT_EQ(Snake.RequestedDirection, DirectionDown);
    EXPECT_EQ(Snake.Segments[0].X, 240);
    EXPECT_EQ(Snake.Segments[0].Y, 301);
    // Taken once: the cell after goes on down with nothing pressed.
    Frames(20);
    EXPECT_EQ(Snake.RequestedDirection, DirectionDown);
    EXPECT_EQ(Snake.Segments[0].Y, 321);
}

// A tap of a few frames anywhere between two cells, and what is held at
// the next cell: the held keys steer as ever, and only with none held does
// the tap.
TEST_F(SnakeTest, ATapBetweenCellsIsTakenAtTheNextCellUnlessAKeyIsHeldThere)
{
    const struct {
        int tapFrame; // frames after the start, 1 to 19
        int tapLength;
        std::vector<int> heldAtCell;
        int32_t direction;
    } cases[] = {
        {1, 5, {}, DirectionUp},
        {14, 5, {}, DirectionUp},
        {19, 1, {}, DirectionUp},
        {10, 2, {KeyArrowDown}, DirectionDown},
        {10, 2, {KeySpace}, DirectionNone},
        {10, 2, {KeyArrowLeft}, DirectionLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("tap at frame " + std::to_string(c.tapFrame) + " expecting " + std::to_string(c.direction));
        StartLevel(1);
        Frame({KeyArrowLeft});
        int frame = 1;
        for (; frame < c.tapFrame; ++frame)
            Frame();
        for (int i = 0; i < c.tapLength; ++i, ++frame)
            Frame({KeyArrowUp});
        for (; frame < 20; ++frame)
            Frame();
        ASSERT_EQ(Snake.SubStep, 20);
        Frame(c.heldAtCell);
        EXPECT_EQ(Snake.RequestedDirection, c.direction);
    }
}

TEST_F(SnakeTest, ATappedReverseStillRunsIntoTheBody)
{
    Frame({KeyArrowLeft});
    Frames(4);
    Frame({KeyArrowRight});
    Frames(14);
    ASSERT_EQ(Game.Lives, 3);
    Frame(); // the cell: the tapped Right is taken
    EXPECT_EQ(Snake.RequestedDirection, DirectionRight);
    Frames(11);
    EXPECT_EQ(Game.Lives, 2);
}

TEST_F(SnakeTest, ATapBeforeADeathIsNotTakenByTheNextSnake)
{
    Frame({KeyArrowRight});
    Frames(5);
    Frame({KeyArrowUp});
    Frames(5);
    ASSERT_EQ(Game.Lives, 2);
    ASSERT_FALSE(Snake.Started);
    Frame({KeyArrowLeft});
    Frames(18);
    Frame();
    EXPECT_EQ(Snake.RequestedDirection, DirectionLeft);
}

TEST_F(SnakeTest, ReversingIntoTheBodyKillsElevenFramesLater)
{
    Frame({KeyArrowRight});
    for (int i = 1; i <= 10; ++i) {
        Frame();
        ASSERT_EQ(Game.Lives, 3) << "frame " << i << " after the key";
    }
    const int booms = Assets.Boom.PlayRequests;
    Frame();
    EXPECT_EQ(Game.Lives, 2);
    EXPECT_EQ(Assets.Boom.PlayRequests - booms, 1);
    // The fresh snake took one step left and waits there.
    EXPECT_FALSE(Snake.Started);
    EXPECT_EQ(Snake.SubStep, 1);
    EXPECT_DOUBLE_EQ(Snake.HeadX, 259);
    EXPECT_DOUBLE_EQ(Snake.HeadY, 300);
    EXPECT_FALSE(Input.KeyLatch) << "no key was held as it died";
    Frames(5);
    EXPECT_EQ(Snake.Segments[0].X, 259);
    EXPECT_EQ(Snake.Segments[1].X, 279);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    EXPECT_FALSE(ScreenFlags.TransitionScreen);
}

TEST_F(SnakeTest, AfterADeathTheFirstBoundaryComesAfterNineteenSteps)
{
    Frame({KeyArrowRight});
    Frames(11);
    ASSERT_EQ(Game.Lives, 2);
    Frame({KeyArrowLeft});
    Frames(18);
    EXPECT_EQ(Snake.SubStep, 20);
    EXPECT_EQ(Snake.Segments[0].X, 240);
    Frame({KeyArrowUp});
    EXPECT_EQ(Snake.Segments[0].X, 240);
    EXPECT_EQ(Snake.Segments[0].Y, 299);
}

TEST_F(SnakeTest, SpaceStopsTheHeadUntilTheSecondSegmentReachesIt)
{
    Frame({KeyArrowLeft});
    Frames(19);
    Frame({KeySpace}); // the boundary with the head on (12, 15)
    EXPECT_EQ(Snake.Segments[0].X, 240);
    EXPECT_EQ(Snake.Segments[0].Direction, DirectionNone);
    for (int i = 1; i <= 30; ++i) {
        Frame();
        ASSERT_EQ(Game.Lives, 3) << "frame " << i << " after Space";
    }
    // Segment 1 lies on the head without harm.
    EXPECT_EQ(Snake.Segments[1].X, 240);
    EXPECT_EQ(Snake.Segments[0].X, 240);
    Frame();
    EXPECT_EQ(Game.Lives, 2);
}

TEST_F(SnakeTest, ItemsAreTakenHalfACellAway)
{
    // Each case: the head's cell, its direction, the item's cell, and the
    // head's x or y at the start of the frame that takes it.
    const struct {
        int32_t direction;
        int itemColumn, itemRow;
        int at;
        bool horizontal;
    } cases[] = {
        {DirectionLeft, 8, 15, 20 * 8 + 9, true},
        {DirectionRight, 20, 15, 20 * 20 - 10, true},
        {DirectionUp, 13, 9, 20 * 9 + 9, false},
        {DirectionDown, 13, 21, 20 * 21 - 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction));
        StartLevel(1);
        Game.Score = 0;
        PlaceStraightSnake(13, 15, c.direction, c.direction);
        Cell(c.itemColumn, c.itemRow).Code = GoodItem;
        double before = 0;
        for (int i = 0; i < 400 && Cell(c.itemColumn, c.itemRow).Code == GoodItem; ++i) {
            before = c.horizontal ? Snake.HeadX : Snake.HeadY;
            Frame();
        }
        EXPECT_EQ(Cell(c.itemColumn, c.itemRow).Code, Empty);
        EXPECT_DOUBLE_EQ(before, c.at);
        EXPECT_EQ(Snake.SnakeLength, 6);
        EXPECT_EQ(Game.Score, 10);
    }
}

TEST_F(SnakeTest, PointsOfGoodAndBadItems)
{
    const struct {
        int level;
        int scoreBefore;
        int code;
        int scoreAfter;
    } cases[] = {
        {1, 0, GoodItem, 10},   {2, 0, GoodItem, 20},  {3, -20, GoodItem, 10}, {2, 10, BadItem, -10},
        {3, 10, BadItem, -20}, {3, 30, BadItem, 0},   {3, 0, BadItem, 0},      {1, -10, BadItem, -10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", score " + std::to_string(c.scoreBefore) + ", code " +
                     std::to_string(c.code));
        StartLevel(c.level);
        Game.Score = c.scoreBefore;
        const int good = Assets.CollectGood.PlayRequests;
        const int bad = Assets.CollectBad.PlayRequests;
        Cell(12, 15).Code = c.code;
        Frame({KeyArrowLeft});
        Frames(11); // the head's x is 249 at the start of the last frame
        EXPECT_EQ(Cell(12, 15).Code, Empty);
        EXPECT_EQ(Game.Score, c.scoreAfter);
        EXPECT_EQ(Snake.SnakeLength, 6);
        EXPECT_FALSE(Snake.GrowPending);
        EXPECT_EQ(Assets.CollectGood.PlayRequests - good, c.code == GoodItem ? 1 : 0);
        EXPECT_EQ(Assets.CollectBad.PlayRequests - bad, c.code == BadItem ? 1 : 0);
    }
}

TEST_F(SnakeTest, SoundsOnlyWithTheSoundSwitchOn)
{
    Switches.SoundOn = false;
    const int requests = Assets.CollectGood.PlayRequests + Assets.Boom.PlayRequests;
    Cell(12, 15).Code = GoodItem;
    Frame({KeyArrowLeft});
    Frames(19);
    Frame({KeyArrowRight}); // reversed at the boundary: dies
    Frames(20);
    ASSERT_EQ(Game.Score, 10);
    ASSERT_EQ(Game.Lives, 2);
    EXPECT_EQ(Assets.CollectGood.PlayRequests + Assets.Boom.PlayRequests, requests);
}

TEST_F(SnakeTest, GrowthGoesBehindTheTail)
{
    // The item lies under the head, so the first frame takes it; the tail has
    // then made one step.
    const struct {
        int32_t direction;
        int32_t tailDirection;
        int dx, dy; // the new segment relative to the tail after its step
    } cases[] = {
        {DirectionLeft, DirectionLeft, 20, 0},
        {DirectionRight, DirectionRight, -20, 0},
        {DirectionUp, DirectionUp, 0, 20},
        {DirectionDown, DirectionDown, 0, -20},
        {DirectionLeft, DirectionNone, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + ", tail " + std::to_string(c.tailDirection));
        StartLevel(1);
        PlaceStraightSnake(13, 15, c.direction, c.tailDirection);
        Snake.Segments[5] = {1, 2, 3}; // leftovers of an earlier snake
        Cell(13, 15).Code = BadItem;
        Frame();
        ASSERT_EQ(Snake.SnakeLength, 6);
        const SnakeSegment& tail = Snake.Segments[4];
        const SnakeSegment& grown = Snake.Segments[5];
        EXPECT_EQ(grown.X, tail.X + c.dx);
        EXPECT_EQ(grown.Y, tail.Y + c.dy);
        EXPECT_EQ(grown.Direction, c.tailDirection);
    }
}

TEST_F(SnakeTest, GrownSegmentFollowsThePath)
{
    Cell(12, 15).Code = GoodItem;
    Frame({KeyArrowLeft});
    Frames(11);
    ASSERT_EQ(Snake.SnakeLength, 6);
    Frames(8); // to the boundary with the head on (12, 15)
    Frame({KeyArrowUp});
    Frames(19 + 20 * 6);
    // Seven boundaries later every segment has turned at column 12; each is
    // one cell behind the one before it.
    for (int i = 1; i < 6; ++i) {
        EXPECT_EQ(Snake.Segments[i].X, 240) << "segment " << i;
        EXPECT_EQ(Snake.Segments[i].Y, Snake.Segments[i - 1].Y + 20) << "segment " << i;
    }
    EXPECT_EQ(Snake.Segments[5].Direction, DirectionUp);
}

TEST_F(SnakeTest, CollectedItemsStayCollectedAfterADeath)
{
    Cell(12, 15).Code = GoodItem;
    Frame({KeyArrowLeft});
    Frames(19);
    Frame({KeyArrowRight}); // reverse at the boundary
    Frames(20);
    ASSERT_EQ(Game.Lives, 2);
    EXPECT_EQ(Cell(12, 15).Code, Empty);
    EXPECT_EQ(Cell(4, 4).Code, GoodItem);
    EXPECT_EQ(Game.Score, 10);
}

TEST_F(SnakeTest, WallsKill)
{
    const struct {
        int column, row, code;
    } walls[] = {{12, 15, InnerWall}, {12, 15, OuterWall}};
    for (const auto& w : walls) {
        StartLevel(1);
        Game.Lives = 3;
        Cell(w.column, w.row).Code = w.code;
        Frame({KeyArrowLeft});
        Frames(10);
        ASSERT_EQ(Game.Lives, 3);
        Frame(); // the head's x is 249: its cell is now (12, 15)
        EXPECT_EQ(Game.Lives, 2) << "code " << w.code;
    }
}

TEST_F(SnakeTest, TheFourthDeathStartsGameOverAtOnce)
{
    Game.Lives = 0;
    Transition.NextLevelPending = true;
    Frame({KeyArrowRight});
    Frames(10);
    ASSERT_EQ(Game.Lives, 0);
    EXPECT_TRUE(ScreenFlags.PlayScreen);
    Frame();
    EXPECT_EQ(Game.Lives, -1);
    EXPECT_FALSE(ScreenFlags.PlayScreen);
    EXPECT_TRUE(ScreenFlags.TransitionScreen);
    EXPECT_TRUE(Transition.GameOver);
    EXPECT_FALSE(Transition.NextLevelPending);
}

TEST_F(SnakeTest, TheLastGoodItemEndsTheLevel)
{
    const struct {
        int level;
        int code; // what the head takes on (12, 15)
        bool otherGoodLeft;
        bool ends;
    } cases[] = {
        {1, GoodItem, false, true},
        {3, GoodItem, false, true},
        {1, GoodItem, true, false},
        {3, BadItem, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", code " + std::to_string(c.code));
        ScreenFlags = {};
        ScreenFlags.IntroScreen = false;
        ScreenFlags.PlayScreen = true;
        Transition = {};
        StartLevel(c.level);
        for (GridCell& cell : Game.Playfield)
            if (cell.Code == GoodItem || cell.Code == BadItem)
                cell.Code = Empty;
        if (c.otherGoodLeft)
            Cell(27, 27).Code = GoodItem;
        Cell(12, 15).Code = c.code;
        Frame({KeyArrowLeft});
        Frames(10);
        ASSERT_EQ(Cell(12, 15).Code, c.code);
        Frame();
        ASSERT_EQ(Cell(12, 15).Code, Empty);
        EXPECT_EQ(ScreenFlags.TransitionScreen, c.ends);
        EXPECT_EQ(ScreenFlags.PlayScreen, !c.ends);
        EXPECT_EQ(Transition.NextLevelPending, c.ends);
        EXPECT_EQ(Game.Level, c.ends ? c.level + 1 : c.level);
    }
}

} // namespace
