#pragma once

#include "core/gameplay.h"
#include "maps/level_map.h"

// Copies the map of Game.Level into the playfield. Level 0 (before any game)
// builds level 1, so that nothing is read outside the level table.
void BuildPlayfield();
// Copies `map` into the playfield, whatever Game.Level is: the build of a
// level whose map was read from a file.
void BuildPlayfield(const LevelMap& map);
