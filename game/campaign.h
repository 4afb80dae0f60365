#pragma once

#include <string>
#include <vector>

#include "core/game_files.h"
#include "maps/level_map.h"

// The campaign: fifty levels in the five worlds, ten to a world. Levels 1
// to 3 are the game's own, 4 to 50 the map files of the game data. It is
// opened for good on this machine by clearing the game's three levels, and
// from then the options screen switches New game between the three levels
// and the campaign.

// The campaign plays every level there is a map of; the three-level game
// ends at LastLevel.
inline constexpr int CampaignLevelCount = LevelMapCount;
inline constexpr int LevelsPerWorld = 10;
// A new world gives one more life, and at least three; never more than
// four, as many heads as the status panel has room for.
inline constexpr int CampaignMostLives = 4;

// The frames the snake takes to cross one cell, world by world: the three
// levels and Flora at the game's own pace of three cells a second, and each
// world after one frame quicker, so that Fire goes a quarter faster than
// Flora and a cell still takes a quarter of a second.
inline constexpr int FramesPerCellOfWorld[WorldCount] = {20, 19, 18, 17, 16};

struct CampaignState {
    // The maps of levels FirstLevelFile to CampaignLevelCount, read at
    // start-up. Empty when a file was missing or bad: the campaign is then
    // not offered at all, and MapError says why in one line.
    std::vector<LevelMap> LevelMaps;
    std::string MapError;

    // Kept between runs: Unlocked, once the game's three levels were
    // cleared here; Chosen, the options screen's third row switched on, so
    // that New game plays the campaign (CampaignChosen, while it is offered).
    bool Unlocked = false;
    bool Chosen = false;
    // The furthest world (1 to WorldCount) a game has entered here, kept
    // between runs: New game may start at the beginning of any world up to
    // it.
    int WorldReached = 1;
    // The three levels were just cleared for the first time: the card that
    // says the campaign is open shows before the table.
    bool OpeningToShow = false;
    // Asked for on the command line: the campaign this run, unlocked or not,
    // from StartLevel.
    bool ThisRun = false;
    int StartLevel = 1;
    // The card that says the campaign asked for cannot be played has been
    // shown in this run.
    bool BrokenMapsTold = false;

    // The game in play, or the last one played, is a campaign game; one
    // started past level 1 never enters a high-score table.
    bool Playing = false;
    bool Ranked = true;
};

extern CampaignState Campaign;

// Reads the map files of the game data under `folder` (empty: the folder
// the game runs in). A missing or bad file is told in one line on standard
// error, naming the file, line and column, and leaves the campaign out.
void LoadCampaignMaps(const std::string& folder = "");

// The campaign can be played: its maps are all there and good.
bool CampaignMapsRead();
// The options screen shows its third row.
bool CampaignRowShown();
// The campaign is chosen and offered: New game plays it.
bool CampaignChosen();

// The campaign this run, from `startLevel` (1 to CampaignLevelCount), unlocked
// or not; the choice is not kept unless the player changes it.
void PlayCampaignThisRun(int startLevel);

// How many levels the game in play has: LastLevel, or CampaignLevelCount. A
// Level past it is the mission complete.
int LevelsOfGame();

// The three-level game's mission is complete: the campaign opens for good
// and New game plays it from now. The first time only, the card that says so
// is due (OpeningToShow) when the campaign can be played.
void OpenCampaign();

// The worlds a game may start at, from the menu: those reached here while
// the campaign is chosen, and the first world only when it is played from
// the command line (which chose its level itself).
int WorldsToStartFrom();
// The level a game started at the beginning of `world` (1 to WorldCount)
// plays first.
int FirstLevelOfWorld(int world);

// A campaign game enters `level`: a world never entered before is kept as
// reached, unless the campaign was asked for on the command line, which
// changes nothing kept.
void NoteLevelEntered(int level);

// The map of `level` in the game in play.
LevelMap MapOfLevel(int level);

// The lives a campaign game has as it enters `level`, with `lives`
// when the last level was cleared.
int LivesEnteringLevel(int level, int lives);

// The frames the snake takes to cross a cell on `level` (its world's pace).
int FramesPerCell(int level);

// Fire's own threat: while the snake moves on a level of the last world,
// embers fall on open ground, each a new bad item, one every
// EmberFallFrames frames of play and at most EmbersPerLevel to a level. An
// ember only ever lands on a free cell whose eight neighbours are free too,
// away from the head and clear of the snake, so that it never closes a way
// or lands in front of the snake: it is there to be steered round.
inline constexpr int EmberFallFrames = 240;
inline constexpr int EmbersPerLevel = 12;
inline constexpr int EmberDistanceFromHead = 5; // cells, along either axis

struct EmberState {
    int FramesToNext = EmberFallFrames;
    int Fallen = 0;
};

extern EmberState Embers;

// Levels where embers fall: those of the last world, in a campaign game.
bool EmbersFall(int level);

// A new level, or the first: the embers start again from none.
void ResetEmbers();

// One frame of a moving snake whose head is on cell `headCell` (row *
// GridColumns + column): an ember falls when its time has come. `snakeCells`
// says for each cell whether the snake covers it. Returns the cell it fell
// on, or -1.
int FallEmber(int headCell, const bool* snakeCells);
