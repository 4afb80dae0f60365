#pragma once

#include <optional>
#include <string>
#include <vector>

#include "maps/level_map.h"

// The level files: a map is 30 lines of 30 characters, one character a
// cell: '#' the outer wall, '=' an inner wall, 'o' a good item, 'x' a bad
// item, '.' an empty cell. Lines end as in every text file of the game (CR
// LF, a lone LF or a lone CR; a last line without an end counts). The
// outer wall closes the border and stands nowhere else, the snake's start
// cells and the cells ahead of it are empty, and there is a good item to
// take, or the level could never be cleared.

// A map read from a file, or why there is none: one line naming the file,
// the line and the column, as "levels/07.txt:12:5: what is wrong".
struct MapReading {
    std::optional<LevelMap> Map;
    std::string Error;
};

// Reads the text of a map file; `fileName` is only used in the message.
MapReading ReadMapText(const std::string& text, const std::string& fileName);

// Reads the map file at `path`: a regular file of at most MostMapBytes (a
// map is under a kilobyte, CR LF line ends and all).
MapReading ReadMapFile(const std::string& path);
inline constexpr unsigned MostMapBytes = 4096;

// The text of a map as a file holds it, a line end (LF) after every line.
std::string MapText(const LevelMap& map);

// The character a cell code is written as in a map file.
char MapCharacter(int code);

// Every map file of the game data under `folder` (empty: the current
// folder), levels FirstLevelFile to LevelMapCount: Maps[i] is the map of
// level FirstLevelFile + i. The first file that is missing or bad leaves
// Maps empty and says why in Error.
struct LevelFiles {
    std::vector<LevelMap> Maps;
    std::string Error;
};
LevelFiles ReadLevelFiles(const std::string& folder);
