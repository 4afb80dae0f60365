#pragma once

#include <optional>
#include <vector>

#include "maps/level_map.h"

// The ways a snake can take through a map, for whoever draws the levels:
// the snake goes from a cell to one of its four neighbours that is no wall
// and never turns straight back, since its body is behind its head. That
// is all the search knows of the snake: it does not follow the body.

struct MapCell {
    int Column = 0;
    int Row = 0;
    bool operator==(const MapCell&) const = default;
};

struct MapRoutes {
    // Good items the snake cannot reach from its start.
    std::vector<MapCell> Unreachable;
    // Good items it can reach only into a dead end it cannot turn round in:
    // taking them costs a snake, every time.
    std::vector<MapCell> DeadEnds;
    // Good items in a pocket behind a door one cell wide, too small for the
    // snake to turn round in and leave again before its head meets its own
    // body in the door: taking them costs a snake once the snake is long.
    // A pocket is large enough when it holds twice the longest snake of the
    // level (5 cells and one for every item).
    std::vector<MapCell> Cornered;
    // The length in cells of a route that takes every good item, always the
    // nearest one next (not the shortest route, but one a player would
    // find); none when an item is unreachable.
    std::optional<int> RouteCells;
};

MapRoutes SearchRoutes(const LevelMap& map);

// The snake crosses a cell in 20 frames, 60 frames a second: 3 cells a second.
inline constexpr int SnakeCellsPerSecond = 3;
