#pragma once

// Puts the state of every part of the game back to its start values, as when
// the program starts: screen flags, switches, input latches, menu, credits,
// gameplay, snake, transitions, help text, score table and name entry.
// Sheets and sounds are not touched.
void ResetAllGameState();
