#pragma once

#include <string>
#include <vector>

#include "tools/game_data/composer.h"

// The three pieces of the game: the calm menu tune and the two driving game
// tracks.
struct MusicFile {
    std::string path;   // under the run folder
    PiecePlan plan;
};
std::vector<MusicFile> MusicCatalogue();

// Composes every piece and writes it under `runFolder`.
void WriteMusic(const std::string& runFolder);
