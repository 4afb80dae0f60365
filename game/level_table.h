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
