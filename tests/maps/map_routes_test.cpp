// The search the maps are checked with: the snake's moves (never straight
// back), items it cannot reach, items in dead ends, and the route length.
#include <gtest/gtest.h>

#include "maps/level_map.h"
#include "tools/contact_sheet/map_routes.h"

namespace {

// The border and nothing else.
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

void Wall(LevelMap& map, int fromColumn, int fromRow, int toColumn, int toRow)
{
    for (int row = fromRow; row <= toRow; ++row)
        for (int column = fromColumn; column <= toColumn; ++column)
            Put(map, column, row, InnerWall);
}

TEST(MapRoutesTest, RouteLengthsFollowTheSnakesMoves)
{
    const struct {
        const char* name;
        MapCell item;
        int cells;
    } cases[] = {
        {"straight ahead", {5, 15}, 8},
        {"above the head", {13, 10}, 5},
        {"right behind the tail: round, never back through the body", {20, 15}, 9},
        {"the next cell behind the head", {14, 14}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelMap map = OpenField();
        Put(map, c.item.Column, c.item.Row, GoodItem);
        const MapRoutes routes = SearchRoutes(map);
        EXPECT_TRUE(routes.Unreachable.empty());
        EXPECT_TRUE(routes.DeadEnds.empty());
        ASSERT_TRUE(routes.RouteCells.has_value());
        EXPECT_EQ(*routes.RouteCells, c.cells);
    }
}

TEST(MapRoutesTest, TakesTheNearestItemNext)
{
    // From the start the item at (5, 15) is 8 away; from there (5, 3) is 12
    // further, while (25, 15) would be 22: nearest first gives 8 + 12 and
    // then (25, 15) from (5, 3): 20 across and 12 down.
    LevelMap map = OpenField();
    Put(map, 5, 15, GoodItem);
    Put(map, 5, 3, GoodItem);
    Put(map, 25, 15, GoodItem);
    EXPECT_EQ(SearchRoutes(map).RouteCells, 8 + 12 + 32);
}

TEST(MapRoutesTest, AnItemBehindWallsIsUnreachable)
{
    LevelMap map = OpenField();
    Wall(map, 3, 3, 7, 3);
    Wall(map, 3, 7, 7, 7);
    Wall(map, 3, 4, 3, 6);
    Wall(map, 7, 4, 7, 6);
    Put(map, 5, 5, GoodItem);
    Put(map, 20, 20, GoodItem);
    const MapRoutes routes = SearchRoutes(map);
    ASSERT_EQ(routes.Unreachable.size(), 1u);
    EXPECT_EQ(routes.Unreachable[0], (MapCell{5, 5}));
    EXPECT_FALSE(routes.RouteCells.has_value());
}

TEST(MapRoutesTest, TheSnakeCannotTurnBackAtTheStart)
{
    // The head can only go left, into a short pocket it cannot turn round
    // in: the field behind the snake is out of reach, though no wall
    // stands between the tail and it.
    LevelMap map = OpenField();
    Wall(map, 9, 14, 13, 14);
    Wall(map, 9, 16, 13, 16);
    Put(map, 9, 15, InnerWall);
    Put(map, 25, 15, GoodItem);
    Put(map, 11, 15, BadItem);
    const MapRoutes routes = SearchRoutes(map);
    ASSERT_EQ(routes.Unreachable.size(), 1u);
    EXPECT_EQ(routes.Unreachable[0], (MapCell{25, 15}));
}

TEST(MapRoutesTest, AnItemAtTheEndOfANarrowDeadEndCostsASnake)
{
    const struct {
        const char* name;
        int width;
        bool deadEnd;
    } cases[] = {
        {"one cell wide: the snake cannot turn", 1, true},
        {"two cells wide: room to turn round", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A corridor from row 2 down to row 9 between walls, open at the
        // top, the item at its bottom.
        LevelMap map = OpenField();
        Wall(map, 4, 2, 4, 10);
        Wall(map, 5 + c.width, 2, 5 + c.width, 10);
        Wall(map, 5, 10, 4 + c.width, 10);
        Put(map, 5, 9, GoodItem);
        const MapRoutes routes = SearchRoutes(map);
        EXPECT_TRUE(routes.Unreachable.empty());
        EXPECT_EQ(routes.DeadEnds.size(), c.deadEnd ? 1u : 0u);
    }
}

TEST(MapRoutesTest, ARoomBehindANarrowDoorMustHoldTheSnake)
{
    const struct {
        const char* name;
        int size;       // the room's inside is size x size cells
        int door;       // cells wide
        int extraItems; // bad items elsewhere, which lengthen the snake too
        bool cornered;
    } cases[] = {
        {"a small room, a one-cell door", 3, 1, 0, true},
        {"a small room, a door two cells wide", 3, 2, 0, false},
        {"a hall, a one-cell door", 8, 1, 0, false},
        {"the same hall, a snake grown long on bad items", 8, 1, 30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The room in the top left corner, its door in its bottom wall.
        LevelMap map = OpenField();
        Wall(map, 1, c.size + 1, c.size + 1, c.size + 1);
        Wall(map, c.size + 1, 1, c.size + 1, c.size + 1);
        for (int i = 0; i < c.door; ++i)
            Put(map, 2 + i, c.size + 1, Empty);
        Put(map, 2, 2, GoodItem);
        for (int i = 0; i < c.extraItems; ++i)
            Put(map, 1 + i % 28, 25 + i / 28, BadItem);
        const MapRoutes routes = SearchRoutes(map);
        EXPECT_TRUE(routes.Unreachable.empty());
        ASSERT_EQ(routes.Cornered.size(), c.cornered ? 1u : 0u);
        if (c.cornered) {
            EXPECT_EQ(routes.Cornered[0], (MapCell{2, 2}));
        }
    }
}

TEST(MapRoutesTest, ACorridorOpenAtBothEndsCornersNothing)
{
    // A one-cell passage between two halves of the field: every cell of it
    // closes one half off from the other, but each half is large.
    LevelMap map = OpenField();
    Wall(map, 1, 5, 28, 5);
    Put(map, 20, 5, Empty);
    Put(map, 3, 2, GoodItem);
    Put(map, 20, 5, GoodItem);
    const MapRoutes routes = SearchRoutes(map);
    EXPECT_TRUE(routes.Unreachable.empty());
    EXPECT_TRUE(routes.Cornered.empty());
    EXPECT_TRUE(routes.DeadEnds.empty());
}

} // namespace
