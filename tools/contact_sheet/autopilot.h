#pragma once

#include <vector>

#include "maps/level_map.h"

// A steady player for a map, cell by cell: the snake of the game (it starts
// five cells long on its start cells, heading left, grows by one cell for
// every item, good or bad, and dies on a wall or on its own body), steered
// towards the nearest good item along a way clear of its body, around bad
// items where that costs little, and never into a space too small to hold
// it. It does not look far ahead: it plays as a good player plays, not as
// well as the map allows.

// A way of the head: the game's own direction codes, 1 left, 2 right,
// 3 up, 4 down.
using HeadWay = int;

struct AutopilotRun {
    bool Cleared = false;
    // Cells the head crossed until the last good item was taken (or until
    // the run ended).
    int Cells = 0;
    int BadItemsTaken = 0;
    // The way the head takes into each of those cells, in order: the keys a
    // player presses, one a cell.
    std::vector<HeadWay> Ways;
};

// Plays the map until every good item is taken, the snake dies or
// `mostCells` cells have been crossed.
AutopilotRun PlayMap(const LevelMap& map, int mostCells);
