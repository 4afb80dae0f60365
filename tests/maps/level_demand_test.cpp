// The figure a level is measured by: the steady player's turns, and the
// walls and bad items it passes within one wrong key; and the rules the
// campaign's curve keeps, on curves drawn to break them.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "maps/level_map.h"
#include "tools/contact_sheet/level_demand.h"

namespace {

LevelMap OpenField()
{
    LevelMap map{};
    for (int row = 0; row < MapRows; ++row)
        for (int column = 0; column < MapColumns; ++column)
            if (row == 0 || row == MapRows - 1 || column == 0 || column == MapColumns - 1)
                map[static_cast<size_t>(MapIndex(column, row))] = OuterWall;
    return map;
}

void Put(LevelMap& map, int column, int row, int code)
{
    map[static_cast<size_t>(MapIndex(column, row))] = static_cast<int16_t>(code);
}

TEST(LevelDemandTest, CountsWhatLinesTheWay)
{
    // The good item nine cells ahead of the head, at the end of a way
    // lined on either side from column 1 to 12: each of the nine cells the
    // head enters has the two cells beside it lined.
    const struct {
        const char* name;
        int above, below; // what lines the way: empty, a wall or a bad item
        int walls, badItems;
    } cases[] = {
        {"an open field", Empty, Empty, 0, 0},
        {"walls on both sides", InnerWall, InnerWall, 18, 0},
        {"a wall on one side", InnerWall, Empty, 9, 0},
        {"bad items on both sides", BadItem, BadItem, 0, 18},
        {"a wall and a line of bad items", InnerWall, BadItem, 9, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelMap map = OpenField();
        for (int column = 1; column <= 12; ++column) {
            Put(map, column, SnakeStartRow - 1, c.above);
            Put(map, column, SnakeStartRow + 1, c.below);
        }
        Put(map, 4, SnakeStartRow, GoodItem);
        const LevelDemand demand = MeasureDemand(map, 100);
        ASSERT_TRUE(demand.Cleared);
        EXPECT_EQ(demand.Cells, 9);
        EXPECT_EQ(demand.Turns, 0);
        EXPECT_EQ(demand.WallsBeside, c.walls);
        EXPECT_EQ(demand.BadItemsBeside, c.badItems);
        EXPECT_EQ(demand.Figure(), c.walls + c.badItems);
    }
}

TEST(LevelDemandTest, AWallAheadCountsAndSoDoesEveryTurn)
{
    // The item above the head, under a wall: Up is a key pressed, the
    // wall is straight ahead of the last cell.
    LevelMap map = OpenField();
    Put(map, SnakeStartHeadColumn, 10, GoodItem);
    Put(map, SnakeStartHeadColumn, 9, InnerWall);
    const LevelDemand demand = MeasureDemand(map, 100);
    ASSERT_TRUE(demand.Cleared);
    EXPECT_EQ(demand.Cells, 5);
    EXPECT_EQ(demand.Turns, 1);
    EXPECT_EQ(demand.WallsBeside, 1);
    EXPECT_EQ(demand.Figure(), 2);
}

TEST(LevelDemandTest, ABadItemEatenIsNoDangerAnyMore)
{
    // A way one cell wide, a bad item in it and no way round: it is ahead
    // of the head for one cell, then eaten, and the walls on either side
    // count for every cell.
    LevelMap map = OpenField();
    for (int column = 1; column <= 12; ++column) {
        Put(map, column, SnakeStartRow - 1, InnerWall);
        Put(map, column, SnakeStartRow + 1, InnerWall);
    }
    Put(map, 8, SnakeStartRow, BadItem);
    Put(map, 4, SnakeStartRow, GoodItem);
    const LevelDemand demand = MeasureDemand(map, 100);
    ASSERT_TRUE(demand.Cleared);
    EXPECT_EQ(demand.Cells, 9);
    EXPECT_EQ(demand.BadItemsBeside, 1);
    EXPECT_EQ(demand.WallsBeside, 18);
}

// Ten levels to a world in these curves, two or three worlds.
constexpr int World = 10;

TEST(LevelDemandTest, AWorldsCurveIsItsFirstLastLowestHighestAndAverage)
{
    const std::vector<int> figures = {5, 9, 3, 8, 8, 8, 8, 8, 8, 10, 20, 30, 30, 30, 30, 30, 30, 30, 30, 31};
    const WorldCurve flora = CurveOfWorld(figures, 0, World);
    EXPECT_EQ(flora.First, 5);
    EXPECT_EQ(flora.Last, 10);
    EXPECT_EQ(flora.Lowest, 3);
    EXPECT_EQ(flora.Highest, 10);
    EXPECT_EQ(flora.Average, 8); // 75 / 10, half-way up
    EXPECT_EQ(CurveOfWorld(figures, 1, World).Average, 29); // 291 / 10
}

TEST(LevelDemandTest, TheCurvesFaultsAreFound)
{
    // A good curve, then each rule broken by changing one or two levels.
    const std::vector<int> good = {10, 12, 14, 16, 18, 20, 22, 24, 26, 30, 20, 24, 28, 32, 36,
                                   40, 44, 48, 52, 56, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130};
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> changes; // level, figure
        std::vector<std::string> faults;
    } cases[] = {
        {"the good curve", {}, {}},
        {"a level a tenth above the next: a breather", {{5, 22}}, {}},
        {"a spike", {{5, 23}}, {"level 5 (23) stands more than 10 percent above level 6 (20)"}},
        {"a world that starts as hard as the last one ended",
         {{21, 56}},
         {"level 21 (56) stands more than 10 percent above level 22 (50)",
          "world 3 starts on level 21 (56), no easier than level 20 (56) ended the world before"}},
        {"a world no harder on average",
         {{11, 15}, {12, 15}, {13, 15}, {14, 15}, {15, 15}, {16, 15}, {17, 15}, {18, 15}, {19, 15}},
         {"world 2 averages 19, no more than the 19 of the world before"}},
        {"a world ending no harder than the one before",
         {{15, 30}, {16, 30}, {17, 30}, {18, 30}, {19, 30}, {20, 30}, {21, 25}},
         {"world 2 ends on level 20 (30), no harder than level 10 (30)"}},
        {"a level as hard as the last", {{27, 130}, {28, 130}, {29, 130}},
         {"level 27 (130) is as hard as the last one, level 30 (130)",
          "level 28 (130) is as hard as the last one, level 30 (130)",
          "level 29 (130) is as hard as the last one, level 30 (130)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> figures = good;
        for (const auto& [level, figure] : c.changes)
            figures[static_cast<size_t>(level - 1)] = figure;
        EXPECT_EQ(CurveFaults(figures, World), c.faults);
    }
}

} // namespace
