#pragma once

#include <cstdint>

#include "core/constants.h"

// One cell of the playfield with its pixel position on the screen.
struct GridCell {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Code = 0;
};

// The state of the game in progress: level, score, lives and the mutable
// copy of the level's map (the world follows from the level: WorldIndex). Play changes it; the high-score table
// judges its score when the game is over.
struct GameplayState {
    int32_t Level = 0;
    int32_t Score = 0;
    int32_t Lives = 0;
    GridCell Playfield[GridColumns * GridRows];
};

extern GameplayState Game;
