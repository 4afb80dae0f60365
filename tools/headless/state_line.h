#pragma once

#include <cstdint>
#include <string>

// What a frame left behind, in a few words, for the replays to record beside
// its hash: a changed hash then says what changed in the game, not only that
// something did.
//
//   menu level 0 score 0 lives 0 head 13,15 length 5
//
// The screens whose flags are on (joined by "+" when more than one is, "none"
// when none is), the level, the score, the spare lives, the cell of the
// snake's head (column,row) and the snake's length.
std::string GameStateLine();

// "frame hash  state", as the driver prints it and the replays record it.
std::string FrameLine(int frame, uint64_t hash, const std::string& state);
