#pragma once

#include <string>
#include <vector>

#include "maps/level_map.h"
#include "tools/contact_sheet/autopilot.h"

// How hard a level is, counted on the steady player's game
// (tools/contact_sheet/autopilot.h): the keys it presses, one for every
// turn, and the walls and bad items it passes close by, each of them one of
// the three cells the head could enter next (ahead, left and right), where a
// key pressed wrong or late, or not at all, costs a snake or a bad item.
// Their sum is the level's figure: the chances a map gives a player to go
// wrong. A narrow way counts twice a cell, an open field nothing; a long
// level counts more than a short one of the same kind, since every cell is
// another chance. The figure is in keys and cells, not in seconds, so it
// holds at whatever speed the snake moves: a faster snake makes every
// chance harder, never fewer.
struct LevelDemand {
    // Whether the steady player cleared the level, and the cells it took.
    bool Cleared = false;
    int Cells = 0;
    // The keys it pressed: the first one too when it is not Left.
    int Turns = 0;
    // Walls and bad items among the three cells ahead of the head, added
    // up over every cell the head entered; a bad item eaten counts no more.
    int WallsBeside = 0;
    int BadItemsBeside = 0;

    int Figure() const { return Turns + WallsBeside + BadItemsBeside; }
};

// The steady player's game of `map`, at most `mostCells` cells, measured.
LevelDemand MeasureDemand(const LevelMap& map, int mostCells);

// The same for a game already played on `map`.
LevelDemand MeasureDemand(const LevelMap& map, const AutopilotRun& run);

// A world's figures: its first and last level, its easiest and hardest,
// and the average of its levels rounded to a whole number.
struct WorldCurve {
    int First = 0;
    int Last = 0;
    int Lowest = 0;
    int Highest = 0;
    int Average = 0;
};

// The curve of world `world` (from 0), the figures being those of levels 1
// on, `levelsPerWorld` to a world.
WorldCurve CurveOfWorld(const std::vector<int>& figures, int world, int levelsPerWorld);

// How far a level may stand above the next one of its world, in percent of
// the next one's figure: a breather after a hard level, not a wall.
inline constexpr int MostStepDownPercent = 10;

// What the campaign's figures break of its curve, one line each: every
// world harder than the one before (its average and its last level), and
// starting easier than that one ended; within a world no level more than
// MostStepDownPercent above the next; the last level the hardest of all.
// The figures are those of levels 1 on, whole worlds of `levelsPerWorld`.
std::vector<std::string> CurveFaults(const std::vector<int>& figures, int levelsPerWorld);
