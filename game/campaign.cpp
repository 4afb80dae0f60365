// The campaign's maps, its choice on the options screen and the command
// line, and the rules that differ from the three-level game: more levels,
// and a life more with every new world.
#include "game/campaign.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/game_name.h"
#include "core/constants.h"
#include "core/gameplay.h"
#include "game/level_table.h"
#include "maps/map_file.h"

CampaignState Campaign;

void LoadCampaignMaps(const std::string& folder)
{
    LevelFiles files = ReadLevelFiles(folder);
    Campaign.LevelMaps = std::move(files.Maps);
    Campaign.MapError = std::move(files.Error);
    if (!Campaign.MapError.empty())
        SayOnStandardError(Campaign.MapError + "; the campaign is not offered");
}

bool CampaignMapsRead()
{
    return Campaign.LevelMaps.size() == static_cast<size_t>(CampaignLevelCount - FirstLevelFile + 1);
}

bool CampaignRowShown()
{
    return CampaignMapsRead() && (Campaign.Unlocked || Campaign.ThisRun);
}

bool CampaignChosen()
{
    return CampaignRowShown() && Campaign.Chosen;
}

void PlayCampaignThisRun(int startLevel)
{
    Campaign.ThisRun = true;
    Campaign.Chosen = true;
    Campaign.StartLevel = std::clamp(startLevel, 1, CampaignLevelCount);
}

void OpenCampaign()
{
    if (Campaign.Unlocked)
        return;
    Campaign.Unlocked = true;
    Campaign.Chosen = true;
    Campaign.OpeningToShow = CampaignMapsRead();
}

int WorldsToStartFrom()
{
    if (!CampaignChosen() || Campaign.ThisRun)
        return 1;
    return std::clamp(Campaign.WorldReached, 1, WorldCount);
}

int FirstLevelOfWorld(int world)
{
    return (std::clamp(world, 1, WorldCount) - 1) * LevelsPerWorld + 1;
}

void NoteLevelEntered(int level)
{
    if (!Campaign.Playing || Campaign.ThisRun || level > CampaignLevelCount)
        return;
    Campaign.WorldReached = std::max(Campaign.WorldReached, WorldIndex(level) + 1);
}

int LevelsOfGame()
{
    return Campaign.Playing ? CampaignLevelCount : LastLevel;
}

LevelMap MapOfLevel(int level)
{
    // Before any game Level is 0, and past the last level it is one more:
    // both build a map that exists.
    level = std::clamp(level, 1, LevelsOfGame());
    if (level < FirstLevelFile || !CampaignMapsRead())
        return BuiltInMap(std::min(level, LastLevel));
    return Campaign.LevelMaps[static_cast<size_t>(level - FirstLevelFile)];
}

int LivesEnteringLevel(int level, int lives)
{
    if (!Campaign.Playing || level % LevelsPerWorld != 1 || level == 1 || level > CampaignLevelCount)
        return lives;
    return std::min(std::max(lives + 1, NewGameLives), std::max(lives, CampaignMostLives));
}

int FramesPerCell(int level)
{
    return FramesPerCellOfWorld[WorldIndex(level)];
}

EmberState Embers;

bool EmbersFall(int level)
{
    return Campaign.Playing && level <= CampaignLevelCount && WorldIndex(level) == WorldCount - 1;
}

void ResetEmbers()
{
    Embers = {};
}

namespace {

// Open ground: the cell and its eight neighbours free of walls, items and
// the snake. A bad item there can always be gone round on either side, so
// no way the map had is closed and no cell becomes a dead end.
bool OpenGround(int column, int row, const bool* snakeCells)
{
    for (int r = row - 1; r <= row + 1; ++r) {
        for (int c = column - 1; c <= column + 1; ++c) {
            if (c < 0 || c >= GridColumns || r < 0 || r >= GridRows)
                return false;
            const int index = r * GridColumns + c;
            if (Game.Playfield[index].Code != Empty || snakeCells[index])
                return false;
        }
    }
    return true;
}

} // namespace

int FallEmber(int headCell, const bool* snakeCells)
{
    if (!EmbersFall(Game.Level) || Embers.Fallen >= EmbersPerLevel)
        return -1;
    if (--Embers.FramesToNext > 0)
        return -1;
    Embers.FramesToNext = EmberFallFrames;

    const int headColumn = headCell % GridColumns;
    const int headRow = headCell / GridColumns;
    // A frame of play allocates nothing: the candidates fit the field.
    int ground[GridColumns * GridRows];
    int count = 0;
    for (int row = 0; row < GridRows; ++row) {
        for (int column = 0; column < GridColumns; ++column) {
            const bool nearHead = std::abs(column - headColumn) < EmberDistanceFromHead
                && std::abs(row - headRow) < EmberDistanceFromHead;
            if (!nearHead && OpenGround(column, row, snakeCells))
                ground[count++] = row * GridColumns + column;
        }
    }
    if (count == 0)
        return -1;
    // The same level played the same way sees the same embers: the place
    // follows from the level and the count alone.
    uint32_t mix = static_cast<uint32_t>(Game.Level) * 2654435761u + static_cast<uint32_t>(Embers.Fallen) * 40503u;
    mix ^= mix >> 15;
    mix *= 2246822519u;
    mix ^= mix >> 13;
    const int cell = ground[mix % static_cast<uint32_t>(count)];
    Game.Playfield[cell].Code = BadItem;
    ++Embers.Fallen;
    return cell;
}
