#pragma once

#include <vector>

#include "maps/level_map.h"

// The maps of levels 1 to 50 as the game plays them: the built-in maps,
// then the map files as drawn, read once for all the tests that look at
// them.
const std::vector<LevelMap>& GameMaps();
