// The search the maps are checked with: the snake's moves (never straight
// back, never through a bad item), items it cannot reach, items in dead
// ends, what the first key asks of the map, and the route length.
#include <ostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "maps/level_map.h"
#include "tools/contact_sheet/map_routes.h"

// A fault as a failed check names it.
void PrintTo(const FirstKeyFault& fault, std::ostream* out)
{
    *out << fault.Key << " at (" << fault.Cell.Column << ", " << fault.Cell.Row << ")";
}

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

TEST(MapRoutesTest, ABadItemIsNoWayThrough)
{
    // A corridor one cell wide from row 3 down to row 9 between walls in
    // columns 4 and 6, the good item in it at row 6; what closes its ends
    // decides whether the item can be taken without eating a bad item.
    const struct {
        const char* name;
        int top, bottom; // what lies at each end: empty, a wall or a bad item
        bool unreachable, deadEnd;
    } cases[] = {
        {"open at both ends", Empty, Empty, false, false},
        {"walled at the bottom: the snake cannot turn in it", Empty, InnerWall, false, true},
        {"capped by a bad item at the bottom: the way on is through it", Empty, BadItem, false, true},
        {"a bad item at both ends", BadItem, BadItem, true, false},
        {"a bad item at the top, a wall at the bottom", BadItem, InnerWall, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelMap map = OpenField();
        Wall(map, 4, 3, 4, 9);
        Wall(map, 6, 3, 6, 9);
        Put(map, 5, 3, c.top);
        Put(map, 5, 9, c.bottom);
        Put(map, 5, 6, GoodItem);
        const MapRoutes routes = SearchRoutes(map);
        EXPECT_EQ(routes.Unreachable.size(), c.unreachable ? 1u : 0u);
        EXPECT_EQ(routes.DeadEnds.size(), c.deadEnd ? 1u : 0u);
        EXPECT_EQ(routes.RouteCells.has_value(), !c.unreachable);
    }
}

TEST(MapRoutesTest, ABadItemBesideTheWayIsPassedBy)
{
    // The same bad item in a corridor two cells wide leaves room beside it:
    // the route goes by, two cells longer than through the open corridor.
    LevelMap map = OpenField();
    Wall(map, 1, 14, 12, 14);
    Wall(map, 1, 17, 12, 17);
    Put(map, 2, 15, GoodItem);
    const MapRoutes open = SearchRoutes(map);
    Put(map, 10, 15, BadItem);
    const MapRoutes passed = SearchRoutes(map);
    EXPECT_TRUE(passed.Unreachable.empty());
    EXPECT_TRUE(passed.DeadEnds.empty());
    ASSERT_TRUE(open.RouteCells.has_value());
    ASSERT_TRUE(passed.RouteCells.has_value());
    EXPECT_EQ(*open.RouteCells, 11);
    EXPECT_EQ(*passed.RouteCells, 13);
}

TEST(MapRoutesTest, BadItemsMakeAPocketSmaller)
{
    // A hall of 8 x 8 behind a one-cell door in its bottom wall holds the
    // snake (see the rooms above); a line of bad items across it leaves the
    // door only the two rows below the line, too small to turn in.
    const struct {
        const char* name;
        bool badLine;
        bool cornered;
    } cases[] = {
        {"the hall empty", false, false},
        {"a line of bad items across it", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelMap map = OpenField();
        Wall(map, 1, 9, 9, 9);
        Wall(map, 9, 1, 9, 9);
        Put(map, 2, 9, Empty);
        if (c.badLine)
            for (int column = 1; column <= 8; ++column)
                Put(map, column, 6, BadItem);
        Put(map, 5, 8, GoodItem);
        const MapRoutes routes = SearchRoutes(map);
        EXPECT_TRUE(routes.Unreachable.empty());
        EXPECT_TRUE(routes.DeadEnds.empty());
        EXPECT_EQ(routes.Cornered.size(), c.cornered ? 1u : 0u);
    }
}

TEST(MapRoutesTest, EachFirstKeyNeedsTwoCellsOfOpenGround)
{
    // The head waits at (13, 15) facing left. Up and Down turn it at once,
    // Left sends it on: two cells of open ground each, and no trap beyond.
    const struct {
        const char* name;
        std::vector<std::pair<MapCell, int>> cells;
        std::vector<FirstKeyFault> faults;
    } cases[] = {
        {"an open field", {}, {}},
        {"a good item right above the head", {{{13, 14}, GoodItem}}, {}},
        {"a wall two cells above", {{{13, 13}, InnerWall}}, {{"Up", {13, 13}}}},
        {"a wall three cells above", {{{13, 12}, InnerWall}}, {}},
        {"a bad item right below", {{{13, 16}, BadItem}}, {{"Down", {13, 16}}}},
        {"a bad item two cells ahead", {{{11, 15}, BadItem}}, {{"Left", {11, 15}}}},
        {"walls both ways", {{{13, 17}, InnerWall}, {{13, 14}, InnerWall}}, {{"Up", {13, 14}}, {"Down", {13, 17}}}},
        {"a pocket two cells deep above the head: open ground into a trap",
         {{{12, 14}, InnerWall}, {{14, 14}, InnerWall}, {{12, 13}, InnerWall}, {{14, 13}, InnerWall},
          {{13, 12}, InnerWall}},
         {{"Up", {13, 13}}}},
        {"the same pocket open to one side at its top", {{{12, 14}, InnerWall}, {{14, 14}, InnerWall},
                                                        {{12, 13}, InnerWall}, {{13, 12}, InnerWall}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelMap map = OpenField();
        Put(map, 3, 3, GoodItem);
        for (const auto& [cell, code] : c.cells)
            Put(map, cell.Column, cell.Row, code);
        const MapRoutes routes = SearchRoutes(map);
        EXPECT_EQ(routes.FirstKeyFaults, c.faults);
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
