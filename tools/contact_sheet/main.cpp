// corvanel-contact-sheet: every level of the game on one picture, as the
// play screen shows it when the level begins, and a line for each level
// with what it asks of the player, for whoever draws the maps.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "game/campaign.h"
#include "game/level_table.h"
#include "tools/contact_sheet/autopilot.h"
#include "tools/contact_sheet/contact_sheet.h"
#include "tools/contact_sheet/level_demand.h"
#include "tools/contact_sheet/map_routes.h"

namespace {

void Usage()
{
    std::puts("usage: corvanel-contact-sheet --run-folder DIR --output FILE.png [--levels FIRST-LAST] [--shrink N]\n"
              "  --run-folder DIR   the game data, with the map files in DIR/levels\n"
              "  --output FILE.png  the contact sheet\n"
              "  --levels A-B       only levels A to B (default 1-50)\n"
              "  --shrink N         each screen at 1/N of its size (default 3)");
}

// Prints one row for each level from first to last, then the world curves if the whole campaign
// was asked for. The range must lie within maps, as it is not checked here; main calls this after
// WriteContactSheet, which throws on a bad range.
void PrintLevels(const std::vector<LevelMap>& maps, int first, int last)
{
    std::puts("level  world  good  bad  walls  route  seconds  played  seconds  turns  walls by  bad by  figure");
    // Both lists start at the level `first`, so their indexes match the campaign's only when first
    // is 1; the curve part below depends on that.
    std::vector<int> figures, cells;
    for (int level = first; level <= last; ++level) {
        const LevelMap& map = maps[static_cast<size_t>(level - 1)];
        const auto count = [&](int code) { return std::count(map.begin(), map.end(), code); };
        const MapRoutes routes = SearchRoutes(map);
        // The dashes stay in the row when the search gives no route length.
        std::string route = "-", seconds = "-";
        if (routes.RouteCells) {
            route = std::to_string(*routes.RouteCells);
            // Whole seconds, with the remainder dropped.
            seconds = std::to_string(*routes.RouteCells / SnakeCellsPerSecond);
        }
        // The steady player's own game, body and all, and what it asked.
        const AutopilotRun run = PlayMap(map, 600 * SnakeCellsPerSecond);
        // Measures the run just played, so the played columns and the demand columns describe the
        // same game.
        const LevelDemand demand = MeasureDemand(map, run);
        // Figures of games that ended in death go in as well, counted only up to that point, and
        // so weigh on the curve; the row shows "died" for them.
        figures.push_back(demand.Figure());
        cells.push_back(run.Cells);
        const std::string played = run.Cleared ? std::to_string(run.Cells) : "died";
        const std::string playedSeconds = run.Cleared ? std::to_string(run.Cells / SnakeCellsPerSecond) : "-";
        // The counts are cast to long to match %ld whatever type std::count returns. The four %s
        // at the end take warnings, which are empty strings when there is nothing to report.
        std::printf("%5d  %-5s  %4ld  %3ld  %5ld  %5s  %7s  %6s  %7s  %5d  %8d  %6d  %6d%s%s%s%s\n", level,
                    WorldNames[(level - 1) / LevelsPerWorld].c_str(), static_cast<long>(count(GoodItem)),
                    static_cast<long>(count(BadItem)), static_cast<long>(count(InnerWall)), route.c_str(),
                    seconds.c_str(), played.c_str(), playedSeconds.c_str(), demand.Turns, demand.WallsBeside,
                    demand.BadItemsBeside, demand.Figure(),
                    routes.Unreachable.empty() ? "" : "  UNREACHABLE ITEMS",
                    routes.DeadEnds.empty() ? "" : "  ITEMS IN DEAD ENDS",
                    routes.Cornered.empty() ? "" : "  ITEMS CORNERED",
                    routes.FirstKeyFaults.empty() ? "" : "  A FIRST KEY HARMS THE SNAKE");
    }
    // The curve, a world at a time, when every level is drawn.
    if (first != 1 || last != LevelMapCount)
        return;
    std::puts("\nworld  first  last  lowest  highest  average  seconds");
    for (int world = 0; world < WorldCount; ++world) {
        const WorldCurve curve = CurveOfWorld(figures, world, LevelsPerWorld);
        // The steady player's average time, at the world's own pace.
        const WorldCurve time = CurveOfWorld(cells, world, LevelsPerWorld);
        // Cells times frames per cell gives frames, and 60 of them make a second; the 30 rounds to
        // the nearest. An average of 100 cells at 8 frames each, for instance, gives (800 + 30) /
        // 60 = 13.
        const int seconds = (time.Average * FramesPerCellOfWorld[world] + 30) / 60;
        std::printf("%-5s  %5d  %4d  %6d  %7d  %7d  %7d\n", WorldNames[world].c_str(), curve.First, curve.Last,
                    curve.Lowest, curve.Highest, curve.Average, seconds);
    }
    // Faults in the curve are only printed; they do not change the exit status.
    for (const std::string& fault : CurveFaults(figures, LevelsPerWorld))
        std::printf("THE CURVE: %s\n", fault.c_str());
}

} // namespace

// Exits with 0 on success, 1 when drawing or reading the levels throws, and 2 when the command
// line is not understood.
int main(int argc, char** argv)
{
    std::string runFolder, output;
    ContactSheetOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an argument in the last place has none and brings up the
        // usage text; only --help counts as success there.
        if (i + 1 >= argc) {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
        // Steps over the value as well, so the loop moves on by a pair each time.
        const std::string value = argv[++i];
        if (arg == "--run-folder") {
            runFolder = value;
        } else if (arg == "--output") {
            output = value;
        } else if (arg == "--shrink") {
            options.Shrink = std::stoi(value);
        } else if (arg == "--levels" && value.find('-') != std::string::npos) {
            // Split at the first hyphen: "4-12" gives levels 4 and 12. Whether such levels exist
            // is checked later, by WriteContactSheet.
            options.FirstLevel = std::stoi(value.substr(0, value.find('-')));
            options.LastLevel = std::stoi(value.substr(value.find('-') + 1));
        } else {
            Usage();
            return 2;
        }
    }
    if (runFolder.empty() || output.empty()) {
        Usage();
        return 2;
    }
    try {
        // The driver changes into the run folder; the picture goes where
        // the command was given.
        if (output[0] != '/')
            output = std::string(std::getenv("PWD") ? std::getenv("PWD") : ".") + "/" + output;
        // Goes first because it refuses a bad level range before PrintLevels indexes the maps with
        // it.
        WriteContactSheet(runFolder, output, options);
        PrintLevels(AllLevelMaps(runFolder), options.FirstLevel, options.LastLevel);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "corvanel-contact-sheet: %s\n", error.what());
        return 1;
    }
    // Frees the static data that cairo and fontconfig keep until the process ends, so that leak
    // checkers do not report it. Cairo requires that none of its objects is still in use, and
    // WriteContactSheet has released its own by now. Cairo goes before fontconfig because its
    // cached fonts hold on to fontconfig's data.
    cairo_debug_reset_static_data();
    FcFini();
    return 0;
}
