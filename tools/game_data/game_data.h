#pragma once

#include <string>

// Draws, synthesises and writes every data file of the game into
// `runFolder`: images/, sounds/, music/ and data/. An existing
// data/scores.sco is left alone; everything else is written anew.
void WriteGameData(const std::string& runFolder);
