#pragma once

#include <array>
#include <cstdint>
#include <string>

// A level's map as the game keeps it: 30 x 30 cell codes, row by row, the
// top row first and within a row the left column first. The built-in maps
// and the map files read into the same form, so that one playfield build
// serves both.

inline constexpr int MapColumns = 30;
inline constexpr int MapRows = 30;

// What a playfield cell holds.
enum CellCode : int32_t {
    Empty = 0,
    OuterWall = 1,
    InnerWall = 2,
    GoodItem = 3,
    BadItem = 4,
};

using LevelMap = std::array<int16_t, MapColumns * MapRows>;

constexpr int MapIndex(int column, int row)
{
    return row * MapColumns + column;
}

// Every reset puts the snake on row 15 with its head in column 13 and its
// body to the right of it up to column 17, heading left. Those cells, and
// the three the head crosses first when the player starts with Left, are
// empty on every map: a level never opens with the snake in a wall, and
// the player gets a second to look before anything happens.
inline constexpr int SnakeStartRow = 15;
inline constexpr int SnakeStartHeadColumn = 13;
inline constexpr int SnakeStartTailColumn = 17;
inline constexpr int FreeCellsAhead = 3;

constexpr bool IsSnakeStartCell(int column, int row)
{
    return row == SnakeStartRow && column >= SnakeStartHeadColumn && column <= SnakeStartTailColumn;
}

constexpr bool IsCellAheadOfStart(int column, int row)
{
    return row == SnakeStartRow && column >= SnakeStartHeadColumn - FreeCellsAhead && column < SnakeStartHeadColumn;
}

// Every level there is has a map: the levels before FirstLevelFile are
// built into the program, the others, up to LevelMapCount, are map files in
// the game data.
inline constexpr int FirstLevelFile = 4;
inline constexpr int LevelMapCount = 50;

// "levels/07.txt": the map file of `level`, relative to the game data.
std::string LevelFilePath(int level);
