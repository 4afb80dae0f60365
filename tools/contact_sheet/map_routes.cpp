#include "tools/contact_sheet/map_routes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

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

// A bad item is no way through: a player keeps clear of it, and a map that
// makes the snake eat one to go on charges for what it should offer.
bool IsClosed(const LevelMap& map, int cell)
{
    const int16_t code = map[static_cast<size_t>(cell)];
    return code == OuterWall || code == InnerWall || code == BadItem;
}

// The state reached from `state` by going `way`, or -1 (a wall, a bad item,
// or straight back).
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
    return IsClosed(map, to) ? -1 : StateOf(to, way);
}

// A queue of cells or states that never holds one twice: each is pushed
// once at most, so an array of the largest count serves.
template <int Size>
struct Queue {
    std::array<int, Size> Items;
    int Head = 0, Tail = 0;
    void Push(int item) { Items[static_cast<size_t>(Tail++)] = item; }
    int Pop() { return Items[static_cast<size_t>(Head++)]; }
    bool Empty() const { return Head == Tail; }
};

// Steps from `from` to every state, -1 where none leads.
std::vector<int> Distances(const LevelMap& map, int from)
{
    std::vector<int> distance(States, -1);
    auto queue = std::make_unique<Queue<States>>();
    queue->Push(from);
    distance[static_cast<size_t>(from)] = 0;
    while (!queue->Empty()) {
        const int state = queue->Pop();
        for (int way = 0; way < Ways; ++way) {
            const int next = Next(map, state, way);
            if (next >= 0 && distance[static_cast<size_t>(next)] < 0) {
                distance[static_cast<size_t>(next)] = distance[static_cast<size_t>(state)] + 1;
                queue->Push(next);
            }
        }
    }
    return distance;
}

// The states from which the snake can still come back to its start cell:
// the search run backwards from there. The head came into (cell, way)
// from the cell behind it, having entered that one any way but the
// opposite of `way`.
std::vector<bool> StatesThatReturn(const LevelMap& map, int startCell)
{
    std::vector<bool> returns(States, false);
    auto queue = std::make_unique<Queue<States>>();
    for (int way = 0; way < Ways; ++way) {
        returns[static_cast<size_t>(StateOf(startCell, way))] = true;
        queue->Push(StateOf(startCell, way));
    }
    while (!queue->Empty()) {
        const int state = queue->Pop();
        const int cell = state / Ways, way = state % Ways;
        const int column = cell % MapColumns - StepColumn[way];
        const int row = cell / MapColumns - StepRow[way];
        if (column < 0 || column >= MapColumns || row < 0 || row >= MapRows)
            continue;
        const int behind = MapIndex(column, row);
        if (IsClosed(map, behind))
            continue;
        for (int before = 0; before < Ways; ++before) {
            const int earlier = StateOf(behind, before);
            if (before != Opposite[way] && !returns[static_cast<size_t>(earlier)]) {
                returns[static_cast<size_t>(earlier)] = true;
                queue->Push(earlier);
            }
        }
    }
    return returns;
}

constexpr int CellCount = MapColumns * MapRows;

// Gives the free cells reached from `from`, four ways and never through
// `closed` (nor a wall or a bad item), the mark `mark` where they have none
// yet; returns how many.
int Flood(const LevelMap& map, int from, int closed, std::array<int, CellCount>& marks, int mark)
{
    Queue<CellCount> queue;
    marks[static_cast<size_t>(from)] = mark;
    queue.Push(from);
    while (!queue.Empty()) {
        const int cell = queue.Pop();
        for (int way = 0; way < Ways; ++way) {
            const int column = cell % MapColumns + StepColumn[way];
            const int row = cell / MapColumns + StepRow[way];
            if (column < 0 || column >= MapColumns || row < 0 || row >= MapRows)
                continue;
            const int next = MapIndex(column, row);
            if (next != closed && marks[static_cast<size_t>(next)] == 0 && !IsClosed(map, next)) {
                marks[static_cast<size_t>(next)] = mark;
                queue.Push(next);
            }
        }
    }
    return queue.Tail;
}

// Good items behind a one-cell door, in a pocket smaller than `room` cells.
std::vector<MapCell> CorneredItems(const LevelMap& map, int startCell, int room)
{
    std::array<int, CellCount> everywhere{};
    Flood(map, startCell, -1, everywhere, 1);
    std::array<bool, CellCount> cornered{};
    for (int door = 0; door < CellCount; ++door) {
        if (door == startCell || everywhere[static_cast<size_t>(door)] == 0)
            continue;
        // A cell with one way out is the end of a way, not a door.
        int ways = 0;
        for (int way = 0; way < Ways; ++way) {
            const int column = door % MapColumns + StepColumn[way];
            const int row = door / MapColumns + StepRow[way];
            ways += column >= 0 && column < MapColumns && row >= 0 && row < MapRows &&
                    !IsClosed(map, MapIndex(column, row));
        }
        if (ways < 2)
            continue;
        // Mark 1 is what the start still reaches with the door closed; each
        // pocket the door cuts off gets a mark of its own.
        std::array<int, CellCount> marks{};
        Flood(map, startCell, door, marks, 1);
        int mark = 1;
        for (int cell = 0; cell < CellCount; ++cell) {
            if (cell == door || everywhere[static_cast<size_t>(cell)] == 0 || marks[static_cast<size_t>(cell)] != 0)
                continue;
            ++mark;
            if (Flood(map, cell, door, marks, mark) >= room)
                continue;
            for (int inside = 0; inside < CellCount; ++inside)
                if (marks[static_cast<size_t>(inside)] == mark && map[static_cast<size_t>(inside)] == GoodItem)
                    cornered[static_cast<size_t>(inside)] = true;
        }
    }
    std::vector<MapCell> cells;
    for (int cell = 0; cell < CellCount; ++cell)
        if (cornered[static_cast<size_t>(cell)])
            cells.push_back({cell % MapColumns, cell / MapColumns});
    return cells;
}

// What each first key asks of the map, from the head's start.
std::vector<FirstKeyFault> FirstKeyFaults(const LevelMap& map, int startCell, const std::vector<bool>& returns)
{
    static constexpr struct {
        const char* name;
        int way;
    } keys[] = {{"Left", Left}, {"Up", Up}, {"Down", Down}};
    std::vector<FirstKeyFault> faults;
    for (const auto& key : keys) {
        int state = StateOf(startCell, Left);
        for (int step = 1; step <= FreeCellsForFirstKey; ++step) {
            const int cell = state / Ways;
            const int column = cell % MapColumns + StepColumn[key.way];
            const int row = cell / MapColumns + StepRow[key.way];
            state = Next(map, state, key.way);
            if (state < 0) {
                faults.push_back({key.name, {column, row}});
                break;
            }
            if (step == FreeCellsForFirstKey && !returns[static_cast<size_t>(state)])
                faults.push_back({key.name, {column, row}});
        }
    }
    return faults;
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
    routes.FirstKeyFaults = FirstKeyFaults(map, startCell, returns);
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
