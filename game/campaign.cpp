// The campaign's maps, its choice on the options screen and the command
// line, and the rules that differ from the three-level game: more levels,
// and a life more with every new world.
#include "game/campaign.h"

#include <algorithm>
#include <cstdio>

#include "base/game_name.h"
#include "core/constants.h"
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
