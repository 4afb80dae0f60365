// The tables a player starts from. The data generator writes the first as
// the shipped data/scores.sco; the game falls back on both when a table has
// been lost.
#include "scores/score_file.h"

namespace {

TStringList DescendingTable(const std::vector<const char*>& names, int best, int step)
{
    TStringList table;
    int score = best;
    for (const char* name : names) {
        table.Add(std::string(name) + "|" + std::to_string(score));
        score -= step;
    }
    return table;
}

} // namespace

const TStringList& StartingScoreLines()
{
    static const TStringList lines = DescendingTable(
        {"SIDEWINDER", "TAIPAN", "MAMBA", "KRAIT", "COBRA", "RATTLER", "VIPER", "ADDER", "PYTHON", "ASP"}, 1000, 100);
    return lines;
}

const TStringList& StartingCampaignLines()
{
    static const TStringList lines = DescendingTable(
        {"BASILISK", "HYDRA", "WYVERN", "SERPENT", "NAGA", "LINDWORM", "DRAKE", "WYRM", "SALAMANDER", "NEWT"}, 50000,
        5000);
    return lines;
}
