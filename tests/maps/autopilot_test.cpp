// The steady player the maps are played with: it never turns back, keeps
// clear of its own body, goes round bad items where that costs little and
// gives up on what it cannot reach.
#include <gtest/gtest.h>

#include "maps/level_map.h"
#include "tools/contact_sheet/autopilot.h"

namespace {

constexpr HeadWay Left = 1, Right = 2, Up = 3, Down = 4;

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

// The cells the head crosses, from its start cell.
std::vector<std::pair<int, int>> Trail(const AutopilotRun& run)
{
    static constexpr int StepColumn[5] = {0, -1, 1, 0, 0};
    static constexpr int StepRow[5] = {0, 0, 0, -1, 1};
    std::vector<std::pair<int, int>> cells;
    int column = SnakeStartHeadColumn, row = SnakeStartRow;
    for (HeadWay way : run.Ways) {
        column += StepColumn[way];
        row += StepRow[way];
        cells.push_back({column, row});
    }
    return cells;
}

TEST(AutopilotTest, GoesStraightToAnItemAhead)
{
    LevelMap map = OpenField();
    Put(map, 5, 15, GoodItem);
    const AutopilotRun run = PlayMap(map, 100);
    EXPECT_TRUE(run.Cleared);
    EXPECT_EQ(run.Cells, 8);
    EXPECT_EQ(run.Ways, std::vector<HeadWay>(8, Left));
}

TEST(AutopilotTest, NeverTurnsStraightBack)
{
    // The item lies behind the tail: the way round is nine cells, and no
    // way follows its opposite.
    LevelMap map = OpenField();
    Put(map, 20, 15, GoodItem);
    const AutopilotRun run = PlayMap(map, 100);
    EXPECT_TRUE(run.Cleared);
    EXPECT_EQ(run.Cells, 9);
    ASSERT_FALSE(run.Ways.empty());
    EXPECT_NE(run.Ways.front(), Right);
    for (size_t i = 1; i < run.Ways.size(); ++i) {
        const HeadWay a = run.Ways[i - 1], b = run.Ways[i];
        EXPECT_FALSE((a == Left && b == Right) || (a == Right && b == Left) || (a == Up && b == Down) ||
                     (a == Down && b == Up))
            << "cell " << i;
    }
}

TEST(AutopilotTest, KeepsClearOfItsOwnBody)
{
    // Items close together make the shortest way run into the body: the
    // head never enters a cell the snake still fills, counting the tail
    // and the cells the snake grew by.
    LevelMap map = OpenField();
    for (int i = 0; i < 6; ++i)
        Put(map, 12 - (i % 2), 14 - i, GoodItem);
    Put(map, 14, 12, GoodItem);
    Put(map, 13, 13, GoodItem);
    const AutopilotRun run = PlayMap(map, 400);
    EXPECT_TRUE(run.Cleared);
    const auto trail = Trail(run);
    int length = 5;
    std::vector<std::pair<int, int>> body;
    for (int column = SnakeStartHeadColumn; column <= SnakeStartTailColumn; ++column)
        body.push_back({column, SnakeStartRow});
    LevelMap left = map;
    for (const auto& cell : trail) {
        for (const auto& part : body)
            ASSERT_NE(cell, part) << "the head ran into the body at (" << cell.first << ", " << cell.second << ")";
        if (static_cast<int>(body.size()) >= length)
            body.pop_back();
        body.insert(body.begin(), cell);
        int16_t& code = left[static_cast<size_t>(MapIndex(cell.first, cell.second))];
        if (code == GoodItem) {
            code = Empty;
            ++length;
        }
    }
}

TEST(AutopilotTest, GoesRoundABadItemWhenThatIsCheap)
{
    const struct {
        const char* name;
        bool walledRound; // walls leave no way but through the bad item
        int badItemsTaken;
    } cases[] = {
        {"a step aside is cheap", false, 0},
        {"no way round", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelMap map = OpenField();
        Put(map, 8, 15, BadItem);
        Put(map, 4, 15, GoodItem);
        if (c.walledRound) {
            for (int column = 1; column <= 12; ++column) {
                Put(map, column, 14, InnerWall);
                Put(map, column, 16, InnerWall);
            }
            Put(map, 1, 15, InnerWall);
        }
        const AutopilotRun run = PlayMap(map, 100);
        EXPECT_TRUE(run.Cleared);
        EXPECT_EQ(run.BadItemsTaken, c.badItemsTaken);
    }
}

TEST(AutopilotTest, GivesUpOnWhatItCannotReach)
{
    LevelMap map = OpenField();
    for (int column = 3; column <= 7; ++column) {
        Put(map, column, 3, InnerWall);
        Put(map, column, 7, InnerWall);
    }
    for (int row = 4; row <= 6; ++row) {
        Put(map, 3, row, InnerWall);
        Put(map, 7, row, InnerWall);
    }
    Put(map, 5, 5, GoodItem);
    const AutopilotRun run = PlayMap(map, 500);
    EXPECT_FALSE(run.Cleared);
    EXPECT_EQ(run.Cells, 500);
}

} // namespace
