/*
 * Builds a map file's relative path, the level padded to two digits.
 */
#include "maps/level_map.h"

#include <cstdio>

std::string LevelFilePath(int level)
{
    char path[32];
    std::snprintf(path, sizeof path, "levels/%02d.txt", level);
    return path;
}
