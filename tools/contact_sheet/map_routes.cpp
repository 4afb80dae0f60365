#include "tools/contact_sheet/map_routes.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace {

// A state of the search: a cell and the way the head entered it.
constexpr int Left = 0, Right = 1, Up = 2, Down = 3;
constexpr int Ways = 4;
constexpr int StepColumn[Ways] = {-1, 1, 0, 0};
constexpr int StepRow[Ways] = {0, 0, -1, 1};
constexpr int Opposite[Ways] = {Right, Left, Down, Up};
constexpr int States = MapColumns * MapRows * Ways;

int StateOf(int cell, int way)
{
    return cell * Ways + way;
}

bool IsWall(const LevelMap& map, int cell)
{
    return map[static_cast<size_t>(cell)] == OuterWall || map[static_cast<size_t>(cell)] == InnerWall;
}

// The state reached from `state` by going `way`, or -1 (a wall, or straight
// back).
int Next(const LevelMap& map, int state, int way)
{
    const int cell = state / Ways;
    if (way == Opposite[state % Ways])
        return -1;
    const int column = cell % MapColumns + StepColumn[way];
    const int row = cell / MapColumns + StepRow[way];
    if (column < 0 || column >= MapColumns || row < 0 || row >= MapRows)
        return -1;
    const int to = MapIndex(column, row);
    return IsWall(map, to) ? -1 : StateOf(to, way);
}

// Steps from `from` to every state, -1 where none leads.
std::vector<int> Distances(const LevelMap& map, int from)
{
    std::vector<int> distance(States, -1);
    std::deque<int> queue{from};
    distance[static_cast<size_t>(from)] = 0;
    while (!queue.empty()) {
        const int state = queue.front();
        queue.pop_front();
        for (int way = 0; way < Ways; ++way) {
            const int next = Next(map, state, way);
            if (next >= 0 && distance[static_cast<size_t>(next)] < 0) {
                distance[static_cast<size_t>(next)] = distance[static_cast<size_t>(state)] + 1;
                queue.push_back(next);
            }
        }
    }
    return distance;
}

// The states from which the snake can still come back to its start cell:
// the search run backwards from there.
std::vector<bool> StatesThatReturn(const LevelMap& map, int startCell)
{
    std::vector<std::vector<int>> before(States);
    for (int state = 0; state < States; ++state) {
        if (IsWall(map, state / Ways))
            continue;
        for (int way = 0; way < Ways; ++way) {
            const int next = Next(map, state, way);
            if (next >= 0)
                before[static_cast<size_t>(next)].push_back(state);
        }
    }
    std::vector<bool> returns(States, false);
    std::deque<int> queue;
    for (int way = 0; way < Ways; ++way) {
        returns[static_cast<size_t>(StateOf(startCell, way))] = true;
        queue.push_back(StateOf(startCell, way));
    }
    while (!queue.empty()) {
        const int state = queue.front();
        queue.pop_front();
        for (int earlier : before[static_cast<size_t>(state)]) {
            if (!returns[static_cast<size_t>(earlier)]) {
                returns[static_cast<size_t>(earlier)] = true;
                queue.push_back(earlier);
            }
        }
    }
    return returns;
}

// The free cells reached from `from` on foot, four ways, never through
// `closed`.
std::vector<bool> Reached(const LevelMap& map, int from, int closed)
{
    std::vector<bool> reached(MapColumns * MapRows, false);
    std::deque<int> queue{from};
    reached[static_cast<size_t>(from)] = true;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        for (int way = 0; way < Ways; ++way) {
            const int column = cell % MapColumns + StepColumn[way];
            const int row = cell / MapColumns + StepRow[way];
            if (column < 0 || column >= MapColumns || row < 0 || row >= MapRows)
                continue;
            const int next = MapIndex(column, row);
            if (next != closed && !reached[static_cast<size_t>(next)] && !IsWall(map, next)) {
                reached[static_cast<size_t>(next)] = true;
                queue.push_back(next);
            }
        }
    }
    return reached;
}

// Good items behind a one-cell door, in a pocket smaller than `room` cells.
std::vector<MapCell> CorneredItems(const LevelMap& map, int startCell, int room)
{
    const std::vector<bool> everywhere = Reached(map, startCell, -1);
    std::vector<bool> cornered(MapColumns * MapRows, false);
    for (int door = 0; door < MapColumns * MapRows; ++door) {
        if (door == startCell || !everywhere[static_cast<size_t>(door)])
            continue;
        const std::vector<bool> past = Reached(map, startCell, door);
        // Each pocket the door closes off, measured from one of its cells.
        std::vector<bool> measured(MapColumns * MapRows, false);
        for (int cell = 0; cell < MapColumns * MapRows; ++cell) {
            if (cell == door || !everywhere[static_cast<size_t>(cell)] || past[static_cast<size_t>(cell)] ||
                measured[static_cast<size_t>(cell)])
                continue;
            const std::vector<bool> pocket = Reached(map, cell, door);
            const int size = static_cast<int>(std::count(pocket.begin(), pocket.end(), true));
            for (int inside = 0; inside < MapColumns * MapRows; ++inside) {
                if (!pocket[static_cast<size_t>(inside)])
                    continue;
                measured[static_cast<size_t>(inside)] = true;
                if (size < room && map[static_cast<size_t>(inside)] == GoodItem)
                    cornered[static_cast<size_t>(inside)] = true;
            }
        }
    }
    std::vector<MapCell> cells;
    for (int cell = 0; cell < MapColumns * MapRows; ++cell)
        if (cornered[static_cast<size_t>(cell)])
            cells.push_back({cell % MapColumns, cell / MapColumns});
    return cells;
}

} // namespace

MapRoutes SearchRoutes(const LevelMap& map)
{
    // The head waits on its start cell facing left; its first move may be
    // left, up or down, but not right into its own body.
    const int startCell = MapIndex(SnakeStartHeadColumn, SnakeStartRow);
    const int start = StateOf(startCell, Left);
    const std::vector<int> fromStart = Distances(map, start);
    const std::vector<bool> returns = StatesThatReturn(map, startCell);

    MapRoutes routes;
    std::vector<int> goodItems;
    for (int cell = 0; cell < MapColumns * MapRows; ++cell) {
        if (map[static_cast<size_t>(cell)] != GoodItem)
            continue;
        goodItems.push_back(cell);
        bool reached = false, survived = false;
        for (int way = 0; way < Ways; ++way) {
            const auto state = static_cast<size_t>(StateOf(cell, way));
            reached = reached || fromStart[state] >= 0;
            survived = survived || (fromStart[state] >= 0 && returns[state]);
        }
        const MapCell where{cell % MapColumns, cell / MapColumns};
        if (!reached)
            routes.Unreachable.push_back(where);
        else if (!survived)
            routes.DeadEnds.push_back(where);
    }
    const auto items = static_cast<int>(std::count_if(map.begin(), map.end(),
                                                      [](int16_t code) { return code == GoodItem || code == BadItem; }));
    const int longestSnake = SnakeStartTailColumn - SnakeStartHeadColumn + 1 + items;
    routes.Cornered = CorneredItems(map, startCell, 2 * longestSnake);
    if (!routes.Unreachable.empty())
        return routes;

    int cells = 0;
    int at = start;
    while (!goodItems.empty()) {
        const std::vector<int> distance = Distances(map, at);
        size_t nearest = 0;
        int nearestState = -1;
        for (size_t i = 0; i < goodItems.size(); ++i) {
            for (int way = 0; way < Ways; ++way) {
                const int state = StateOf(goodItems[i], way);
                const int d = distance[static_cast<size_t>(state)];
                if (d >= 0 && (nearestState < 0 || d < distance[static_cast<size_t>(nearestState)])) {
                    nearest = i;
                    nearestState = state;
                }
            }
        }
        if (nearestState < 0)
            return routes; // a dead end took the snake where nothing is left to reach
        cells += distance[static_cast<size_t>(nearestState)];
        at = nearestState;
        goodItems.erase(goodItems.begin() + static_cast<std::ptrdiff_t>(nearest));
    }
    routes.RouteCells = cells;
    return routes;
}
