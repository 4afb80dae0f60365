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
