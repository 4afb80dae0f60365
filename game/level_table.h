#pragma once

#include <cstdint>
#include <string>

#include "core/constants.h"
#include "core/game_files.h"

// What a playfield cell holds.
enum CellCode : int32_t {
    Empty = 0,
    OuterWall = 1,
    InnerWall = 2,
    GoodItem = 3,
    BadItem = 4,
};

// The built-in maps, one 30 x 30 map per level, row by row.
extern const int16_t LevelTable[LastLevel * GridColumns * GridRows];

// Code of cell (column, row) in the map of `level` (1 to LastLevel).
int LevelCell(int level, int column, int row);

// The names of the worlds of ten levels each.
extern const std::string WorldNames[WorldCount];
