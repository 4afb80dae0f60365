#include "tools/contact_sheet/autopilot.h"

#include <algorithm>
#include <array>
#include <deque>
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

// Cells the snake's body closes: all of it.
std::vector<bool> Closed(const LevelMap& map, const Snake& snake)
{
    std::vector<bool> closed(Cells, false);
    for (int cell = 0; cell < Cells; ++cell)
        closed[static_cast<size_t>(cell)] = IsWall(map, cell);
    for (int cell : snake.Body)
        closed[static_cast<size_t>(cell)] = true;
    return closed;
}

// Free cells reached from `from`.
int Room(const std::vector<bool>& closed, int from)
{
    std::vector<bool> seen(closed);
    std::deque<int> queue{from};
    seen[static_cast<size_t>(from)] = true;
    int room = 0;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        ++room;
        for (HeadWay way : AllWays) {
            const int next = Neighbour(cell, way);
            if (next >= 0 && !seen[static_cast<size_t>(next)]) {
                seen[static_cast<size_t>(next)] = true;
                queue.push_back(next);
            }
        }
    }
    return room;
}

// The cost of the cheapest way from each cell to a good item, bad items
// counting extra; the snake's body closed.
std::vector<int> CostToGoodItem(const LevelMap& map, const std::vector<bool>& closed)
{
    const int none = std::numeric_limits<int>::max();
    std::vector<int> cost(Cells, none);
    // Buckets by cost: costs are small whole numbers.
    std::vector<std::vector<int>> buckets(1);
    for (int cell = 0; cell < Cells; ++cell) {
        if (map[static_cast<size_t>(cell)] == GoodItem && !closed[static_cast<size_t>(cell)]) {
            cost[static_cast<size_t>(cell)] = 0;
            buckets[0].push_back(cell);
        }
    }
    for (size_t c = 0; c < buckets.size(); ++c) {
        for (size_t i = 0; i < buckets[c].size(); ++i) {
            const int cell = buckets[c][i];
            if (cost[static_cast<size_t>(cell)] != static_cast<int>(c))
                continue;
            // Entering `cell` from a neighbour costs what `cell` costs to cross.
            const int step = map[static_cast<size_t>(cell)] == BadItem ? BadItemDetour : 1;
            for (HeadWay way : AllWays) {
                const int from = Neighbour(cell, way);
                if (from < 0 || closed[static_cast<size_t>(from)])
                    continue;
                const size_t total = c + static_cast<size_t>(step);
                if (static_cast<int>(total) < cost[static_cast<size_t>(from)]) {
                    cost[static_cast<size_t>(from)] = static_cast<int>(total);
                    if (buckets.size() <= total)
                        buckets.resize(total + 1);
                    buckets[total].push_back(from);
                }
            }
        }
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
        const std::vector<bool> closed = Closed(map, snake);
        const std::vector<int> cost = CostToGoodItem(map, closed);

        HeadWay best = 0;
        long bestScore = std::numeric_limits<long>::min();
        for (HeadWay way : AllWays) {
            if (way == Opposite[snake.Way])
                continue;
            const int next = Neighbour(snake.Body.front(), way);
            if (next < 0 || closed[static_cast<size_t>(next)])
                continue;
            // Room to go on after this cell, counted with the head in it.
            std::vector<bool> after(closed);
            after[static_cast<size_t>(next)] = true;
            int room = 0;
            for (HeadWay onward : AllWays) {
                const int beyond = Neighbour(next, onward);
                if (beyond >= 0 && !after[static_cast<size_t>(beyond)])
                    room = std::max(room, Room(after, beyond));
            }
            const bool roomy = room >= snake.Length + 1;
            const int toItem = cost[static_cast<size_t>(next)];
            const int itemCost = toItem == std::numeric_limits<int>::max() ? 100000 : toItem;
            const int crossing = map[static_cast<size_t>(next)] == BadItem ? BadItemDetour : 0;
            // A roomy way first, then the cheapest way to an item, then the
            // most room.
            const long score = (roomy ? 1L << 40 : 0) - (static_cast<long>(itemCost + crossing) << 16) + room;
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
