#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "maps/level_map.h"

// The ways a snake can take through a map, for whoever draws the levels:
// the snake goes from a cell to one of its four neighbours that is neither
// a wall nor a bad item and never turns straight back, since its body is
// behind its head. That is all the search knows of the snake: it does not
// follow the body.

struct MapCell {
    int Column = 0;
    int Row = 0;
    bool operator==(const MapCell&) const = default;
};

// The first key sets the waiting snake off. Left, Up and Down send the
// head that way; Right turns it back into its own body and Space stops the
// head for the body to run into, and those lose the snake on any map. Each
// of the three must give the head this many cells of open ground (a good
// item is open ground), two thirds of a second to find the next key, and
// must not lead it where no way leads back out.
inline constexpr int FreeCellsForFirstKey = 2;

// A first key that sends the snake into harm, and the cell that harms it:
// a wall or bad item within those first cells, or the last of them when it
// is the mouth of a trap.
struct FirstKeyFault {
    const char* Key = "";
    MapCell Cell;
    bool operator==(const FirstKeyFault& other) const
    {
        return std::string_view(Key) == other.Key && Cell == other.Cell;
    }
};

struct MapRoutes {
    // Good items the snake cannot reach from its start without passing a
    // wall or a bad item.
    std::vector<MapCell> Unreachable;
    // Good items it can reach only into a dead end it cannot turn round in
    // and could leave only through a wall or a bad item: taking them costs
    // a snake, or a bad item, every time.
    std::vector<MapCell> DeadEnds;
    // Good items in a pocket behind a door one cell wide, too small for the
    // snake to turn round in and leave again before its head meets its own
    // body in the door: taking them costs a snake once the snake is long.
    // A pocket is large enough when it holds twice the longest snake of the
    // level (5 cells and one for every item).
    std::vector<MapCell> Cornered;
    // The first keys that harm the snake, Left, Up and Down in that order.
    std::vector<FirstKeyFault> FirstKeyFaults;
    // The length in cells of a route that takes every good item, always the
    // nearest one next (not the shortest route, but one a player would
    // find); none when an item is unreachable.
    std::optional<int> RouteCells;
};

MapRoutes SearchRoutes(const LevelMap& map);

// The snake crosses a cell in 20 frames, 60 frames a second: 3 cells a second.
inline constexpr int SnakeCellsPerSecond = 3;
