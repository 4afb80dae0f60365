#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The six sound effects, as 16-bit mono samples at SoundRate.
std::vector<int16_t> MenuSelectSound();    // a soft short blip
std::vector<int16_t> MenuEnterSound();     // a brighter two-tone confirm
std::vector<int16_t> CollectGoodSound();   // a rising sparkle
std::vector<int16_t> CollectBadSound();    // a low, sinking buzz
std::vector<int16_t> BoomSound();          // a burst of noise over a low thump
std::vector<int16_t> SplashSound();        // a whoosh with a chime, for level messages

// Every sound of the game's list (core/game_files.h), in its order, with
// the function that makes it.
using SoundMaker = std::vector<int16_t> (*)();
struct SoundFile {
    std::string path;   // under the run folder
    SoundMaker make;
};
const std::vector<SoundFile>& SoundCatalogue();

// Writes every sound of the catalogue under `runFolder`.
void WriteSounds(const std::string& runFolder);
