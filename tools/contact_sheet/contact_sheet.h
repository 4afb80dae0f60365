#pragma once

#include <string>
#include <vector>

#include "maps/level_map.h"

// Every level's map as the play screen shows it when the level begins:
// levels 1 to 3 from the table built into the game, the rest from the map
// files of the game data. Raises std::runtime_error, with the reader's
// message, when a map file is missing or bad.
std::vector<LevelMap> AllLevelMaps(const std::string& runFolder);

struct ContactSheetOptions {
    int FirstLevel = 1;
    int LastLevel = LevelMapCount;
    int Shrink = 3; // each screen drawn at a third of its size
};

// Runs the game headless in `runFolder`, shows each level in the real play
// screen (its world's background and tile row, the waiting snake and the
// status panel) and writes them side by side, ten levels (a world) to a
// row, each under its number and world, into the PNG file `outputPath`.
void WriteContactSheet(const std::string& runFolder, const std::string& outputPath,
                       const ContactSheetOptions& options);
