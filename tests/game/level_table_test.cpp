// The built-in maps and the playfield built from them.
#include <array>
#include <string>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_state.h"
#include "game/level_table.h"
#include "game/playfield.h"
#include "game/snake.h"

namespace {

using Cells = std::set<std::pair<int, int>>; // (column, row)

// The expected contents of one built-in map, given twice over: as totals per cell code and as the
// exact cells. The outer wall has no list of its own because the test works it out from the grid's
// edge, and a cell that is in no list must be empty.
struct MapCase {
    int level;
    std::array<int, 5> counts; // cells of code 0 to 4
    // These lists hold (column, row) pairs, the opposite order to the row-first indexing of the
    // playfield.
    Cells innerWalls;
    Cells goodItems;
    Cells badItems;
};

// Both ends are included, so Line(13, 5, 16, 5) gives the four cells of columns 13 to 16 in row 5.
// The start must not lie beyond the end in either direction, or the set comes back empty.
Cells Line(int fromColumn, int fromRow, int toColumn, int toRow)
{
    Cells cells;
    for (int c = fromColumn; c <= toColumn; ++c)
        for (int r = fromRow; r <= toRow; ++r)
            cells.insert({c, r});
    return cells;
}

// A cell named by two parts is kept once, since the result is a set.
Cells Join(std::vector<Cells> parts)
{
    Cells all;
    for (const Cells& part : parts)
        all.insert(part.begin(), part.end());
    return all;
}

// The five totals of a map add up to its 900 cells. The 116 is the border, 4 * 30 less the four
// corners counted twice; the 22 inner walls of level 3 are two bars of 5 and two of 6.
std::vector<MapCase> Maps()
{
    return {
        {1, {780, 116, 0, 4, 0}, {}, {{4, 4}, {25, 4}, {4, 25}, {25, 25}}, {}},
        {2,
         {770, 116, 8, 6, 0},
         Join({Line(13, 5, 16, 5), Line(15, 22, 15, 25)}),
         {{4, 3}, {14, 3}, {25, 3}, {15, 7}, {11, 24}, {19, 24}},
         {}},
        {3,
         {754, 116, 22, 4, 4},
         Join({Line(12, 7, 16, 7), Line(12, 22, 16, 22), Line(4, 12, 4, 17), Line(25, 12, 25, 17)}),
         {{14, 3}, {2, 15}, {27, 15}, {14, 26}},
         {{16, 3}, {2, 12}, {27, 12}, {9, 26}}},
    };
}

TEST(LevelTableTest, EveryMapHoldsItsWallsAndItems)
{
    for (const MapCase& map : Maps()) {
        SCOPED_TRACE("level " + std::to_string(map.level));
        std::array<int, 5> counts{};
        for (int r = 0; r < GridRows; ++r) {
            for (int c = 0; c < GridColumns; ++c) {
                const int code = LevelCell(map.level, c, r);
                // The range is asserted, not just expected, because the code is used as an index
                // into the five counters below.
                ASSERT_GE(code, 0);
                ASSERT_LE(code, 4);
                ++counts[static_cast<size_t>(code)];
                const bool border = r == 0 || r == GridRows - 1 || c == 0 || c == GridColumns - 1;
                // The border is decided first, then the lists. A stray wall or item fails here as
                // surely as a missing one, because its cell is expected to be empty.
                int expected = Empty;
                if (border)
                    expected = OuterWall;
                else if (map.innerWalls.count({c, r}))
                    expected = InnerWall;
                else if (map.goodItems.count({c, r}))
                    expected = GoodItem;
                else if (map.badItems.count({c, r}))
                    expected = BadItem;
                EXPECT_EQ(code, expected) << "cell (" << c << ", " << r << ")";
            }
        }
        EXPECT_EQ(counts, map.counts);
        // The snake is placed on row 15 from column 13 to 17 after every reset.
        for (int c = 13; c <= 17; ++c)
            EXPECT_EQ(LevelCell(map.level, c, 15), Empty);
    }
}

TEST(LevelTableTest, AMapLeavesFreeWhereEveryResetPutsTheSnake)
{
    // The map files are checked against these cells, so they must be the
    // ones the snake is placed on.
    ResetAllGameState();
    ResetSnake();
    // The head has the lowest column and the tail the highest, so columns 13 to 17 make five
    // segments. A wrong length stops the test before the loop reads the segments.
    ASSERT_EQ(Snake.SnakeLength, SnakeStartTailColumn - SnakeStartHeadColumn + 1);
    for (int i = 0; i < Snake.SnakeLength; ++i) {
        const SnakeSegment& segment = Snake.Segments[i];
        EXPECT_EQ(segment.Y, SnakeStartRow * SnakeCellSize) << i;
        EXPECT_EQ(segment.X, (SnakeStartHeadColumn + i) * SnakeCellSize) << i;
        EXPECT_TRUE(IsSnakeStartCell(segment.X / SnakeCellSize, segment.Y / SnakeCellSize)) << i;
        EXPECT_EQ(segment.Direction, DirectionLeft) << i;
    }
    // One cell past either end is refused, which pins the start cells to exactly the snake's own.
    EXPECT_FALSE(IsSnakeStartCell(SnakeStartHeadColumn - 1, SnakeStartRow));
    EXPECT_FALSE(IsSnakeStartCell(SnakeStartTailColumn + 1, SnakeStartRow));
    // Ahead of the head are the cells it crosses if Left starts it.
    for (int column = SnakeStartHeadColumn - FreeCellsAhead; column < SnakeStartHeadColumn; ++column)
        EXPECT_TRUE(IsCellAheadOfStart(column, SnakeStartRow)) << column;
    // The free cells ahead end after FreeCellsAhead columns and lie in the snake's row only.
    EXPECT_FALSE(IsCellAheadOfStart(SnakeStartHeadColumn - FreeCellsAhead - 1, SnakeStartRow));
    EXPECT_FALSE(IsCellAheadOfStart(SnakeStartHeadColumn - 1, SnakeStartRow - 1));
    // The snake and the game are global and this test has no fixture, so it clears them for
    // whichever test runs next.
    ResetAllGameState();
}

TEST(LevelTableTest, TheBuiltInMapsAsWholeMaps)
{
    for (int level = 1; level <= LastLevel; ++level) {
        // The whole map must agree cell by cell with LevelCell, whose answers are checked against
        // the written-out lists above.
        const LevelMap map = BuiltInMap(level);
        for (int r = 0; r < GridRows; ++r)
            for (int c = 0; c < GridColumns; ++c)
                ASSERT_EQ(map[static_cast<size_t>(MapIndex(c, r))], LevelCell(level, c, r))
                    << "level " << level << " (" << c << ", " << r << ")";
    }
}

TEST(LevelTableTest, CellsAreStoredRowByRow)
{
    // Cell (c, r) of level n is element (n - 1) * 900 + r * 30 + c.
    EXPECT_EQ(LevelTable[0 * 900 + 4 * 30 + 25], GoodItem);    // level 1, (25, 4)
    // Element 900 + 660 + 15 = 1575. With column and row swapped it would be cell (22, 15), which
    // is empty, so a table stored by columns fails here.
    EXPECT_EQ(LevelTable[1 * 900 + 22 * 30 + 15], InnerWall);  // level 2, (15, 22)
    EXPECT_EQ(LevelTable[2 * 900 + 26 * 30 + 9], BadItem);     // level 3, (9, 26)
}

TEST(LevelTableTest, WorldNames)
{
    const char* names[] = {"Flora", "Water", "Metal", "Stone", "Fire"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(WorldNames[i], names[i]);
}

// BuildPlayfield works on the global Game, so each test starts from a reset state and leaves one
// behind.
class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAllGameState(); }
    void TearDown() override { ResetAllGameState(); }
};

TEST_F(PlayfieldTest, CellsCarryTheirPixelPositions)
{
    Game.Level = 2;
    BuildPlayfield();
    // Pixels are the cell number times 20, as in column 13 giving x 260. The last two cases are
    // neighbours in the array, elements 29 and 30, and show where one row ends and the next
    // begins.
    const struct {
        int column, row, x, y;
    } cases[] = {{0, 0, 0, 0}, {29, 29, 580, 580}, {13, 15, 260, 300}, {29, 0, 580, 0}, {0, 1, 0, 20}};
    for (const auto& c : cases) {
        const GridCell& cell = Game.Playfield[c.row * 30 + c.column];
        EXPECT_EQ(cell.X, c.x) << c.column << ", " << c.row;
        EXPECT_EQ(cell.Y, c.y) << c.column << ", " << c.row;
    }
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c)
            ASSERT_EQ(Game.Playfield[r * 30 + c].Code, LevelCell(2, c, r));
}

TEST_F(PlayfieldTest, LevelZeroBuildsTheFirstLevel)
{
    // Level 2 is built first so that the cells of level 1 can only come from the build made at
    // level 0.
    Game.Level = 2;
    BuildPlayfield();
    Game.Level = 0;
    BuildPlayfield();
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c)
            ASSERT_EQ(Game.Playfield[r * 30 + c].Code, LevelCell(1, c, r)) << c << ", " << r;
}

TEST_F(PlayfieldTest, AMapFromAFileIsBuiltWhateverTheLevel)
{
    // A level read from a file is built into the same playfield, pixel
    // positions and all, and a later build of a built-in level replaces it.
    LevelMap map = BuiltInMap(1);
    map[static_cast<size_t>(MapIndex(7, 9))] = InnerWall;
    map[static_cast<size_t>(MapIndex(21, 3))] = BadItem;
    // A level with no built-in map: the cells have to come from the map passed in, and the build
    // must leave the level number alone.
    Game.Level = 27;
    BuildPlayfield(map);
    EXPECT_EQ(Game.Level, 27);
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 30; ++c) {
            const GridCell& cell = Game.Playfield[r * 30 + c];
            ASSERT_EQ(cell.Code, map[static_cast<size_t>(r * 30 + c)]) << c << ", " << r;
            ASSERT_EQ(cell.X, c * 20);
            ASSERT_EQ(cell.Y, r * 20);
        }
    }
    Game.Level = 2;
    BuildPlayfield();
    // The wall added at (7, 9) is gone, and (13, 5) holds a wall that belongs to level 2 itself.
    EXPECT_EQ(Game.Playfield[9 * 30 + 7].Code, Empty);
    EXPECT_EQ(Game.Playfield[5 * 30 + 13].Code, InnerWall);
}

TEST_F(PlayfieldTest, RebuildingBringsCollectedItemsBack)
{
    Game.Level = 3;
    BuildPlayfield();
    // Emptying the code is how a taken item looks in the playfield; the level table still holds
    // it, so the next build restores it.
    Game.Playfield[3 * 30 + 14].Code = Empty; // a good item taken
    Game.Playfield[12 * 30 + 2].Code = Empty; // a bad item taken
    BuildPlayfield();
    EXPECT_EQ(Game.Playfield[3 * 30 + 14].Code, GoodItem);
    EXPECT_EQ(Game.Playfield[12 * 30 + 2].Code, BadItem);
}

// Ten levels to a world; a level raised past the last world's, as the
// panel shows it in the frame level 50 is cleared, stays in that world.
TEST(LevelTableTest, EachLevelLiesInItsWorldAndNoneBeyondTheLast)
{
    // The cases sit on both sides of a world's edge: (level - 1) / 10 gives 0 for level 10 and 1
    // for level 11. For level 51 it would give 5, which is held at 4, the last world.
    const struct {
        int level;
        int world;
    } cases[] = {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {41, 4}, {50, 4}, {51, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(WorldIndex(c.level), c.world) << "level " << c.level;
}

} // namespace
