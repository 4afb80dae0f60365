// The game's own maps: every map file reads, the game data holds the same
// files, the snake can reach every good item without eating a bad one,
// every first key gives it room, it can clear every level in time, and no
// two levels look alike.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level_table.h"
#include "game_maps.h"
#include "maps/map_file.h"
#include "support/test_support.h"
#include "tools/contact_sheet/autopilot.h"
#include "tools/contact_sheet/map_routes.h"

namespace {

constexpr int LevelCount = LevelMapCount;

// Levels 1 to 50: the built-in maps, then the map files as drawn.
const std::vector<LevelMap>& AllMaps()
{
    return GameMaps();
}

// The routes of every level, searched once for the tests that read them.
const MapRoutes& RoutesOf(int level)
{
    static const std::vector<MapRoutes> routes = [] {
        std::vector<MapRoutes> all;
        for (const LevelMap& map : AllMaps())
            all.push_back(SearchRoutes(map));
        return all;
    }();
    return routes.at(static_cast<size_t>(level - 1));
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelMapsTest, EveryMapFileReads)
{
    const LevelFiles files = ReadLevelFiles(SourceFolder());
    EXPECT_EQ(files.Error, "");
    EXPECT_EQ(files.Maps.size(), static_cast<size_t>(LevelMapCount - FirstLevelFile + 1));
}

TEST(LevelMapsTest, TheGameDataHoldsTheMapsAsDrawn)
{
    for (int level = FirstLevelFile; level <= LevelMapCount; ++level) {
        const std::string path = LevelFilePath(level);
        ASSERT_TRUE(std::filesystem::exists(RunFolder() + "/" + path)) << path;
        EXPECT_EQ(Bytes(RunFolder() + "/" + path), Bytes(SourceFolder() + "/" + path)) << path;
    }
    // The built-in levels are not read from files, and none is installed.
    for (int level = 1; level < FirstLevelFile; ++level)
        EXPECT_FALSE(std::filesystem::exists(RunFolder() + "/" + LevelFilePath(level))) << level;
}

TEST(LevelMapsTest, TheBuiltInMapsAreShownAsTheyAreBuilt)
{
    // levels/01.txt to 03.txt are the built-in maps in the files' form, for
    // whoever draws new ones; they must not drift from the table.
    for (int level = 1; level < FirstLevelFile; ++level) {
        const MapReading reading = ReadMapFile(SourceFolder() + "/" + LevelFilePath(level));
        ASSERT_TRUE(reading.Map.has_value()) << reading.Error;
        EXPECT_EQ(*reading.Map, BuiltInMap(level)) << "level " << level;
    }
}

TEST(LevelMapsTest, EveryGoodItemCanBeTakenAndTheSnakeLivesOn)
{
    ASSERT_EQ(AllMaps().size(), static_cast<size_t>(LevelCount));
    for (int level = 1; level <= LevelCount; ++level) {
        const MapRoutes& routes = RoutesOf(level);
        for (const MapCell& cell : routes.Unreachable)
            ADD_FAILURE() << "level " << level << ": the good item at (" << cell.Column << ", " << cell.Row
                          << ") cannot be reached but through a wall or a bad item";
        for (const MapCell& cell : routes.DeadEnds)
            ADD_FAILURE() << "level " << level << ": the good item at (" << cell.Column << ", " << cell.Row
                          << ") lies in a dead end the snake can leave only through a wall or a bad item";
        for (const MapCell& cell : routes.Cornered)
            ADD_FAILURE() << "level " << level << ": the good item at (" << cell.Column << ", " << cell.Row
                          << ") lies behind a narrow door, in a pocket too small for the snake to turn in";
    }
}

TEST(LevelMapsTest, EveryFirstKeyGivesTheSnakeRoom)
{
    // A player who starts with Up or Down as readily as with Left must not
    // lose a snake, nor eat a bad item, before a second key can be pressed.
    for (int level = 1; level <= LevelCount; ++level) {
        for (const FirstKeyFault& fault : RoutesOf(level).FirstKeyFaults)
            ADD_FAILURE() << "level " << level << ": " << fault.Key << " as the first key meets a wall, a bad item "
                          << "or a trap at (" << fault.Cell.Column << ", " << fault.Cell.Row << ")";
    }
}

TEST(LevelMapsTest, EveryLevelCanBeClearedInUnderTwoMinutes)
{
    // The route taking the nearest item next, at three cells a second, in
    // at most a minute and a half: the rest of the two minutes is for the
    // turns a player takes wide and the tail in the way.
    constexpr int MostCells = 90 * SnakeCellsPerSecond;
    for (int level = 1; level <= LevelCount; ++level) {
        const MapRoutes& routes = RoutesOf(level);
        ASSERT_TRUE(routes.RouteCells.has_value()) << "level " << level;
        EXPECT_LE(*routes.RouteCells, MostCells) << "level " << level;
    }
}

TEST(LevelMapsTest, ASteadyPlayerClearsEveryLevelInUnderTwoMinutes)
{
    // The steady player, body and all, without losing a snake and within
    // a hundred seconds: a player who hesitates now and then still has
    // time to spare.
    constexpr int MostCells = 100 * SnakeCellsPerSecond;
    for (int level = 1; level <= LevelCount; ++level) {
        const AutopilotRun run = PlayMap(AllMaps()[static_cast<size_t>(level - 1)], MostCells);
        EXPECT_TRUE(run.Cleared) << "level " << level << ": not cleared in " << MostCells << " cells";
    }
}

// The map turned or mirrored: one of the eight ways a square can lie.
LevelMap Turned(const LevelMap& map, int way)
{
    LevelMap turned{};
    for (int row = 0; row < MapRows; ++row) {
        for (int column = 0; column < MapColumns; ++column) {
            int c = (way & 1) ? MapColumns - 1 - column : column;
            int r = (way & 2) ? MapRows - 1 - row : row;
            if (way & 4)
                std::swap(c, r);
            turned[static_cast<size_t>(MapIndex(c, r))] = map[static_cast<size_t>(MapIndex(column, row))];
        }
    }
    return turned;
}

int Differences(const LevelMap& a, const LevelMap& b)
{
    int cells = 0;
    for (size_t i = 0; i < a.size(); ++i)
        cells += a[i] != b[i];
    return cells;
}

int FewestDifferences(const LevelMap& a, const LevelMap& b)
{
    int fewest = MapColumns * MapRows;
    for (int way = 0; way < 8; ++way)
        fewest = std::min(fewest, Differences(a, Turned(b, way)));
    return fewest;
}

TEST(LevelMapsTest, NoTwoLevelsAlike)
{
    // Not the same map again, nor one turned, mirrored or with a few cells
    // moved: every two maps differ in forty cells however one is laid on
    // the other. The three built-in maps are sparse and were never meant
    // to pass this among themselves; every new map must pass it with them.
    constexpr int MostAlike = 40;
    const std::vector<LevelMap>& maps = AllMaps();
    for (size_t a = 0; a < maps.size(); ++a) {
        for (size_t b = std::max(a + 1, static_cast<size_t>(FirstLevelFile - 1)); b < maps.size(); ++b) {
            EXPECT_GE(FewestDifferences(maps[a], maps[b]), MostAlike) << "levels " << a + 1 << " and " << b + 1;
        }
    }
}

TEST(LevelMapsTest, ALikenessSeesThroughTurningAndMirroring)
{
    // A map with nothing symmetric in it: each of the eight ways gives
    // another map, and each of them is found to be the same map again.
    LevelMap map = AllMaps()[0];
    map[static_cast<size_t>(MapIndex(3, 5))] = InnerWall;
    map[static_cast<size_t>(MapIndex(7, 2))] = BadItem;
    for (int way = 0; way < 8; ++way) {
        SCOPED_TRACE("way " + std::to_string(way));
        const LevelMap turned = Turned(map, way);
        EXPECT_EQ(Differences(map, turned) == 0, way == 0);
        EXPECT_EQ(FewestDifferences(map, turned), 0);
        EXPECT_EQ(FewestDifferences(turned, map), 0);
    }
}

} // namespace
