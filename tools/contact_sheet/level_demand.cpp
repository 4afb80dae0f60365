/*
 * Turns a game played by the autopilot into difficulty figures, and checks a campaign's list of
 * figures against the curve it should follow. MeasureDemand replays the recorded ways on its own
 * copy of the map, counting turns and the hazards beside the head. CurveOfWorld sums up one
 * world's slice of such figures, and CurveFaults compares levels and neighbouring worlds through
 * it. Levels count from 1 and worlds from 0, while the figures are stored from index 0.
 */
#include "tools/contact_sheet/level_demand.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

// The game's direction codes (1 left, 2 right, 3 up, 4 down) and their steps.
constexpr int StepColumn[5] = {0, -1, 1, 0, 0};
constexpr int StepRow[5] = {0, 0, 0, -1, 1};
// Indexed by direction code, like the step tables; entry 0 only fills the place of a code that
// does not exist.
constexpr int Opposite[5] = {0, 2, 1, 4, 3};
constexpr HeadWay StartWay = 1;

} // namespace

LevelDemand MeasureDemand(const LevelMap& map, int mostCells)
{
    return MeasureDemand(map, PlayMap(map, mostCells));
}

// The run must have been played on this same map: the replay trusts its ways and does not check
// that the cells entered are open or inside the map. A run that ended in death is measured up to
// its last cell.
LevelDemand MeasureDemand(const LevelMap& originalMap, const AutopilotRun& run)
{
    LevelMap map = originalMap;
    LevelDemand demand;
    demand.Cleared = run.Cleared;
    demand.Cells = run.Cells;
    int column = SnakeStartHeadColumn, row = SnakeStartRow;
    HeadWay way = StartWay;
    for (HeadWay next : run.Ways) {
        // Adds 1 when the way changes: ways 1, 1, 3, 3, 2 from a start heading left make two
        // turns.
        demand.Turns += next != way;
        way = next;
        column += StepColumn[way];
        row += StepRow[way];
        // Whatever the head enters is gone from the map: an item eaten is
        // no danger any more.
        int16_t& entered = map[static_cast<size_t>(MapIndex(column, row))];
        if (entered == GoodItem || entered == BadItem)
            entered = Empty;
        for (HeadWay onward = 1; onward <= 4; ++onward) {
            // The cell behind the head is no choice for the player, which leaves three to look at.
            if (onward == Opposite[way])
                continue;
            const int c = column + StepColumn[onward], r = row + StepRow[onward];
            if (c < 0 || c >= MapColumns || r < 0 || r >= MapRows)
                continue;
            const int16_t code = map[static_cast<size_t>(MapIndex(c, r))];
            // Hazards are counted afresh from each cell entered, so a straight corridor walled on
            // both sides adds 2 per cell, and one wall may count from several cells.
            demand.WallsBeside += code == OuterWall || code == InnerWall;
            demand.BadItemsBeside += code == BadItem;
        }
    }
    return demand;
}

WorldCurve CurveOfWorld(const std::vector<int>& figures, int world, int levelsPerWorld)
{
    // The figures must reach to the end of this world, and a world must have at least one level,
    // since both ends are read below.
    const auto begin = figures.begin() + world * levelsPerWorld;
    const auto end = begin + levelsPerWorld;
    WorldCurve curve;
    curve.First = *begin;
    curve.Last = *(end - 1);
    curve.Lowest = *std::min_element(begin, end);
    curve.Highest = *std::max_element(begin, end);
    // Rounds to the nearest whole number without leaving integers: a sum of 47 over 10 levels
    // gives (94 + 10) / 20 = 5, and a sum of 44 gives 98 / 20 = 4.
    curve.Average = (2 * std::accumulate(begin, end, 0) + levelsPerWorld) / (2 * levelsPerWorld);
    return curve;
}

std::vector<std::string> CurveFaults(const std::vector<int>& figures, int levelsPerWorld)
{
    std::vector<std::string> faults;
    const auto figureOf = [&](int level) { return figures[static_cast<size_t>(level - 1)]; };
    const auto named = [&](int level) {
        return "level " + std::to_string(level) + " (" + std::to_string(figureOf(level)) + ")";
    };
    const int worlds = static_cast<int>(figures.size()) / levelsPerWorld;
    for (int world = 0; world < worlds; ++world) {
        const int first = world * levelsPerWorld + 1, last = first + levelsPerWorld - 1;
        // Stops before the world's last level, so the drop into the next world is not judged by
        // this rule.
        for (int level = first; level < last; ++level) {
            // Multiplied out to avoid a rounded percentage: before a level of 50, a 55 passes
            // (5500 against 5500) and a 56 is reported.
            if (100 * figureOf(level) > (100 + MostStepDownPercent) * figureOf(level + 1))
                faults.push_back(named(level) + " stands more than " + std::to_string(MostStepDownPercent) +
                                 " percent above " + named(level + 1));
        }
        if (world == 0)
            continue;
        const WorldCurve before = CurveOfWorld(figures, world - 1, levelsPerWorld);
        const WorldCurve curve = CurveOfWorld(figures, world, levelsPerWorld);
        const std::string name = "world " + std::to_string(world + 1);
        if (curve.Average <= before.Average)
            faults.push_back(name + " averages " + std::to_string(curve.Average) + ", no more than the " +
                             std::to_string(before.Average) + " of the world before");
        if (curve.Last <= before.Last)
            faults.push_back(name + " ends on " + named(last) + ", no harder than " + named(first - 1));
        // first - 1 is the level that closed the world before; an equal figure is reported too.
        if (curve.First >= before.Last)
            faults.push_back(name + " starts on " + named(first) + ", no easier than " + named(first - 1) +
                             " ended the world before");
    }
    const int lastLevel = static_cast<int>(figures.size());
    for (int level = 1; level < lastLevel; ++level) {
        // A tie with the last level counts as a fault, so the last one must stand alone at the
        // top.
        if (figureOf(level) >= figureOf(lastLevel))
            faults.push_back(named(level) + " is as hard as the last one, " + named(lastLevel));
    }
    return faults;
}
