// The campaign's curve on the game's own maps, each level measured by the
// steady player's figure (tools/contact_sheet/level_demand.h): every world
// harder than the last, no spike within a world, Fire the hardest and its
// bad items where the snake goes; and the README's table of the curve
// drawn from the maps as they are.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/campaign.h"
#include "game/level_table.h"
#include "game_maps.h"
#include "support/test_support.h"
#include "tools/contact_sheet/level_demand.h"
#include "tools/contact_sheet/map_routes.h"

namespace {

// The steady player's game of every level, measured once.
const std::vector<LevelDemand>& Demands()
{
    static const std::vector<LevelDemand> demands = [] {
        std::vector<LevelDemand> all;
        for (const LevelMap& map : GameMaps())
            all.push_back(MeasureDemand(map, 100 * SnakeCellsPerSecond));
        return all;
    }();
    return demands;
}

std::vector<int> Figures()
{
    std::vector<int> figures;
    for (const LevelDemand& demand : Demands())
        figures.push_back(demand.Figure());
    return figures;
}

constexpr int FireWorld = WorldCount - 1;

TEST(LevelCurveTest, EveryLevelIsMeasuredOnAGameCleared)
{
    ASSERT_EQ(Demands().size(), static_cast<size_t>(CampaignLevelCount));
    for (size_t i = 0; i < Demands().size(); ++i)
        EXPECT_TRUE(Demands()[i].Cleared) << "level " << i + 1;
}

TEST(LevelCurveTest, TheCampaignBuildsToAnEnd)
{
    // Each world harder than the one before, on average and at its end,
    // and starting easier than that one ended; no spike within a world;
    // the fiftieth level the hardest.
    for (const std::string& fault : CurveFaults(Figures(), LevelsPerWorld))
        ADD_FAILURE() << fault;
}

TEST(LevelCurveTest, FiresBadItemsLineItsWays)
{
    // Fire's theme is the bad items: on each of its levels the steady
    // player passes more of them within one wrong key than on any level of
    // another world, and they make at least a third of all it passes.
    int elsewhere = 0;
    for (int level = 1; level <= FireWorld * LevelsPerWorld; ++level)
        elsewhere = std::max(elsewhere, Demands()[static_cast<size_t>(level - 1)].BadItemsBeside);
    for (int level = FireWorld * LevelsPerWorld + 1; level <= CampaignLevelCount; ++level) {
        const LevelDemand& demand = Demands()[static_cast<size_t>(level - 1)];
        EXPECT_GT(demand.BadItemsBeside, elsewhere) << "level " << level;
        EXPECT_GE(3 * demand.BadItemsBeside, demand.WallsBeside + demand.BadItemsBeside) << "level " << level;
    }
}

// The README's line of `world`'s curve, split into its cells.
std::vector<std::string> ReadmeRow(const std::string& world)
{
    std::ifstream readme(SourceFolder() + "/README.md");
    std::string line;
    while (std::getline(readme, line)) {
        if (line.rfind("| " + world + " |", 0) != 0)
            continue;
        std::vector<std::string> cells;
        std::istringstream in(line.substr(1));
        std::string cell;
        while (std::getline(in, cell, '|')) {
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        return cells;
    }
    return {};
}

TEST(LevelCurveTest, TheReadmeShowsTheCurveOfTheMapsAsDrawn)
{
    // | World | Levels | First | Last | Easiest | Hardest | Average | Seconds |
    const std::vector<int> figures = Figures();
    for (int world = 0; world < WorldCount; ++world) {
        SCOPED_TRACE(WorldNames[world]);
        const WorldCurve curve = CurveOfWorld(figures, world, LevelsPerWorld);
        // The steady player's average time, at the world's own pace (60
        // frames a second).
        std::vector<int> cells;
        for (const LevelDemand& demand : Demands())
            cells.push_back(demand.Cells);
        const int averageCells = CurveOfWorld(cells, world, LevelsPerWorld).Average;
        const int seconds = (averageCells * FramesPerCellOfWorld[world] + 30) / 60;
        const std::vector<std::string> row = ReadmeRow(WorldNames[world]);
        ASSERT_EQ(row.size(), 8u) << "no line of the world in the README's table";
        EXPECT_EQ(row[1], std::to_string(world * LevelsPerWorld + 1) + " to " +
                              std::to_string((world + 1) * LevelsPerWorld));
        EXPECT_EQ(row[2], std::to_string(curve.First));
        EXPECT_EQ(row[3], std::to_string(curve.Last));
        EXPECT_EQ(row[4], std::to_string(curve.Lowest));
        EXPECT_EQ(row[5], std::to_string(curve.Highest));
        EXPECT_EQ(row[6], std::to_string(curve.Average));
        EXPECT_EQ(row[7], std::to_string(seconds));
    }
}

} // namespace
