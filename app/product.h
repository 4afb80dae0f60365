#pragma once

// The game's name, as the player reads it (the error box, the folder of its
// pictures) and as its files and messages begin.
inline constexpr char ProductName[] = "Corvanel";
inline constexpr char ProgramName[] = "corvanel";
