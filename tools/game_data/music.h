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

// The campaign's five pieces, one for each world in the order of the
// worlds, each about a minute long.
std::vector<MusicFile> WorldMusicCatalogue();

// Composes every piece and writes it under `runFolder`.
void WriteMusic(const std::string& runFolder);
