#pragma once

#include <string>

#include "core/screen_flags.h"
#include "tools/headless/headless_game.h"

// A tour of every screen: the intro, every menu entry and back,
// both options, a game lost by reversing into the snake's own body four
// times, its GAME OVER message, the high-score table, and the Exit entry.
struct TourResult {
    int frames = 0;           // the tour ends the program with Exit in frame 740
    ScreenFlagSet shown = {}; // every screen whose flag was on after some frame
    bool EveryScreenShown() const;
};

TourResult PlayEveryScreen(HeadlessGame& game);

inline constexpr int EveryScreenFrames = 741;
