/*
 * Joins the built-in maps and the level files' maps into one list, made once, with level n at
 * index n - 1.
 */
#include "game_maps.h"

#include <gtest/gtest.h>

#include "game/level_table.h"
#include "maps/map_file.h"
#include "support/test_support.h"

const std::vector<LevelMap>& GameMaps()
{
    static const std::vector<LevelMap> maps = [] {
        std::vector<LevelMap> all;
        for (int level = 1; level < FirstLevelFile; ++level)
            all.push_back(BuiltInMap(level));
        const LevelFiles files = ReadLevelFiles(SourceFolder());
        // Only the test that calls first reports this failure.
        EXPECT_EQ(files.Error, "");
        all.insert(all.end(), files.Maps.begin(), files.Maps.end());
        return all;
    }();
    return maps;
}
