#pragma once

#include <cstdint>
#include <string>

#include "core/constants.h"
#include "core/game_files.h"
#include "maps/level_map.h"

// The map files and the playfield are the same grid.
static_assert(MapColumns == GridColumns && MapRows == GridRows);

// The built-in maps, one 30 x 30 map per level, row by row.
extern const int16_t LevelTable[LastLevel * GridColumns * GridRows];

// Code of cell (column, row) in the map of `level` (1 to LastLevel).
int LevelCell(int level, int column, int row);

// The whole built-in map of `level` (1 to LastLevel).
LevelMap BuiltInMap(int level);

// The names of the worlds of ten levels each.
extern const std::string WorldNames[WorldCount];

// The world of `level`: levels 1 to 10 are world 0, and so on. A level
// past the last world's (the one raised by clearing level 50) stays in the
// last world, so that its name is never read past the list.
int WorldIndex(int level);
