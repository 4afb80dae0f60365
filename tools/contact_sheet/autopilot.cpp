#include "tools/contact_sheet/autopilot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>
#include <limits>

namespace {

constexpr int Cells = MapColumns * MapRows;
// The game's direction codes and the steps they make.
constexpr std::array<HeadWay, 4> AllWays = {1, 2, 3, 4};
constexpr int StepColumn[5] = {0, -1, 1, 0, 0};
constexpr int StepRow[5] = {0, 0, 0, -1, 1};
constexpr int Opposite[5] = {0, 2, 1, 4, 3};
// A bad item on the way counts as this many cells: a steady player goes a
// little way round one, but not far.
constexpr int BadItemDetour = 6;

struct Snake {
    std::deque<int> Body; // cells, the head first
    int Length = 0;       // cells it will fill: grows ahead of the body
    HeadWay Way = 1;
};

int Neighbour(int cell, HeadWay way)
{
    const int column = cell % MapColumns + StepColumn[way];
    const int row = cell / MapColumns + StepRow[way];
    if (column < 0 || column >= MapColumns || row < 0 || row >= MapRows)
        return -1;
    return MapIndex(column, row);
}

bool IsWall(const LevelMap& map, int cell)
{
    return map[static_cast<size_t>(cell)] == OuterWall || map[static_cast<size_t>(cell)] == InnerWall;
}

using CellFlags = std::array<bool, Cells>;

// Cells the snake's body closes: all of it.
CellFlags Closed(const LevelMap& map, const Snake& snake)
{
    CellFlags closed{};
    for (int cell = 0; cell < Cells; ++cell)
        closed[static_cast<size_t>(cell)] = IsWall(map, cell);
    for (int cell : snake.Body)
        closed[static_cast<size_t>(cell)] = true;
    return closed;
}

// Free cells reached from `from`.
int Room(const CellFlags& closed, int from)
{
    CellFlags seen(closed);
    std::array<int, Cells> queue;
    int head = 0, tail = 0;
    queue[static_cast<size_t>(tail++)] = from;
    seen[static_cast<size_t>(from)] = true;
    while (head < tail) {
        const int cell = queue[static_cast<size_t>(head++)];
        for (HeadWay way : AllWays) {
            const int next = Neighbour(cell, way);
            if (next >= 0 && !seen[static_cast<size_t>(next)]) {
                seen[static_cast<size_t>(next)] = true;
                queue[static_cast<size_t>(tail++)] = next;
            }
        }
    }
    return tail;
}

constexpr int NoWay = std::numeric_limits<int>::max();

// The cost of the cheapest way from each cell to a good item, bad items
// counting extra; the snake's body closed. The costs only ever grow by 1
// or by the detour, so the cells wait in a ring of buckets, one for each
// cost from the one being settled to the detour beyond it.
std::array<int, Cells> CostToGoodItem(const LevelMap& map, const CellFlags& closed)
{
    std::array<int, Cells> cost;
    cost.fill(NoWay);
    constexpr int Ring = BadItemDetour + 1;
    std::array<std::vector<int>, Ring> buckets;
    int waiting = 0;
    for (int cell = 0; cell < Cells; ++cell) {
        if (map[static_cast<size_t>(cell)] == GoodItem && !closed[static_cast<size_t>(cell)]) {
            cost[static_cast<size_t>(cell)] = 0;
            buckets[0].push_back(cell);
            ++waiting;
        }
    }
    for (int c = 0; waiting > 0; ++c) {
        std::vector<int>& bucket = buckets[static_cast<size_t>(c % Ring)];
        for (size_t i = 0; i < bucket.size(); ++i) {
            const int cell = bucket[i];
            --waiting;
            if (cost[static_cast<size_t>(cell)] != c)
                continue;
            // Entering `cell` from a neighbour costs what `cell` costs to cross.
            const int step = map[static_cast<size_t>(cell)] == BadItem ? BadItemDetour : 1;
            for (HeadWay way : AllWays) {
                const int from = Neighbour(cell, way);
                if (from < 0 || closed[static_cast<size_t>(from)] || c + step >= cost[static_cast<size_t>(from)])
                    continue;
                cost[static_cast<size_t>(from)] = c + step;
                buckets[static_cast<size_t>((c + step) % Ring)].push_back(from);
                ++waiting;
            }
        }
        bucket.clear();
    }
    return cost;
}

} // namespace

AutopilotRun PlayMap(const LevelMap& originalMap, int mostCells)
{
    LevelMap map = originalMap;
    Snake snake;
    for (int column = SnakeStartHeadColumn; column <= SnakeStartTailColumn; ++column)
        snake.Body.push_back(MapIndex(column, SnakeStartRow));
    snake.Length = static_cast<int>(snake.Body.size());

    AutopilotRun run;
    while (run.Cells < mostCells) {
        if (std::find(map.begin(), map.end(), GoodItem) == map.end()) {
            run.Cleared = true;
            return run;
        }
        // The tail is leaving its cell as the head enters the next one, but
        // the game counts both in the same cell halfway: the whole body is
        // closed, the tail too.
        const CellFlags closed = Closed(map, snake);
        const std::array<int, Cells> cost = CostToGoodItem(map, closed);

        HeadWay best = 0;
        std::int64_t bestScore = std::numeric_limits<std::int64_t>::min();
        for (HeadWay way : AllWays) {
            if (way == Opposite[snake.Way])
                continue;
            const int next = Neighbour(snake.Body.front(), way);
            if (next < 0 || closed[static_cast<size_t>(next)])
                continue;
            // Room to go on after this cell, counted with the head in it.
            CellFlags after(closed);
            after[static_cast<size_t>(next)] = true;
            int room = 0;
            for (HeadWay onward : AllWays) {
                const int beyond = Neighbour(next, onward);
                if (beyond >= 0 && !after[static_cast<size_t>(beyond)])
                    room = std::max(room, Room(after, beyond));
            }
            const bool roomy = room >= snake.Length + 1;
            const int toItem = cost[static_cast<size_t>(next)];
            const int itemCost = toItem == NoWay ? 100000 : toItem;
            const int crossing = map[static_cast<size_t>(next)] == BadItem ? BadItemDetour : 0;
            // A roomy way first, then the cheapest way to an item, then the
            // most room.
            const std::int64_t score = (roomy ? std::int64_t{1} << 40 : 0) - (static_cast<std::int64_t>(itemCost + crossing) << 16) + room;
            if (score > bestScore) {
                bestScore = score;
                best = way;
            }
        }
        if (best == 0)
            return run; // walled in: the snake dies here
        const int next = Neighbour(snake.Body.front(), best);
        // The tail moves on as the head moves, unless the snake is growing.
        if (static_cast<int>(snake.Body.size()) >= snake.Length)
            snake.Body.pop_back();
        snake.Body.push_front(next);
        snake.Way = best;
        run.Ways.push_back(best);
        ++run.Cells;
        int16_t& code = map[static_cast<size_t>(next)];
        if (code == GoodItem || code == BadItem) {
            run.BadItemsTaken += code == BadItem;
            code = Empty;
            ++snake.Length;
        }
    }
    return run;
}
