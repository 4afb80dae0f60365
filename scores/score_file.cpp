// The high-score table on disk: one scrambled line per entry, best first.
// The file is read once at start-up and written only when a player confirms
// the name of a new record.
#include "scores/score_file.h"

#include <utility>

#include <cstdio>

#include "base/exceptions.h"
#include "platform/background_writer.h"
#include "platform/file_reading.h"
#include "platform/string_list_file.h"

ScoreTableState ScoreTable;

namespace {

// Writes the records named on the high-score screen, one at a time.
BackgroundFileWriter ScoreWriter;

std::string ScoreFileInUse = ScoreFilePath;
std::string CampaignFileInUse = CampaignScoreFilePath;

// The table not shown, and which of the two is shown.
ScoreTableState WaitingTable;
ScoreTableKind Shown = ScoreTableKind::ThreeLevels;

const std::string& ShownTableFile()
{
    return Shown == ScoreTableKind::CampaignLevels ? CampaignFileInUse : ScoreFileInUse;
}

ScoreTableState& CampaignTable()
{
    return Shown == ScoreTableKind::CampaignLevels ? ScoreTable : WaitingTable;
}

// The stored lines are rebuilt from the plain ones, so that they always
// match line for line whatever the screen did to the table.
void ScrambleForSaving()
{
    ScoreTable.StoredScoreLines.Clear();
    for (int j = 0; j < ScoreTable.ScoreLines.Count(); ++j)
        ScoreTable.StoredScoreLines.Add(ScrambleLine(ScoreTable.ScoreLines[j]));
}

// The stored lines as the file holds them, and the plain lines beside them.
void TakeFileLines(const TStringList& fileLines)
{
    ScoreTable.StoredScoreLines = fileLines;
    ScoreTable.ScoreLines.Clear();
    for (int i = 0; i < fileLines.Count(); ++i)
        ScoreTable.ScoreLines.Add(ScrambleLine(fileLines[i]));
}

} // namespace

void UseScoreFile(const std::string& path)
{
    ScoreFileInUse = path;
    CampaignFileInUse = CampaignScoreFileBeside(path);
}

std::string CampaignScoreFileBeside(const std::string& scoreFile)
{
    const auto slash = scoreFile.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : scoreFile.substr(0, slash + 1);
    const std::string name = CampaignScoreFilePath;
    return folder + name.substr(name.find_last_of('/') + 1);
}

ScoreTableKind ShownScoreTable()
{
    return Shown;
}

void SwapInScoreTable(ScoreTableKind kind)
{
    if (kind == Shown)
        return;
    std::swap(ScoreTable, WaitingTable);
    Shown = kind;
}

const TStringList& StartingCampaignLines()
{
    static const TStringList lines = [] {
        TStringList start;
        const char* names[] = {"BASILISK", "HYDRA", "WYVERN", "SERPENT", "NAGA",
                               "LINDWORM", "DRAKE", "WYRM", "SALAMANDER", "NEWT"};
        int score = 50000;
        for (const char* name : names) {
            start.Add(std::string(name) + "|" + std::to_string(score));
            score -= 5000;
        }
        return start;
    }();
    return lines;
}

void LoadCampaignScoreTable()
{
    ScoreTableState& table = CampaignTable();
    std::string bytes;
    const FileRead read = ReadWholeFile(CampaignFileInUse, bytes);
    TStringList fileLines;
    if (read.Ok()) {
        fileLines.SetText(bytes);
    } else if (read.Result == FileReadResult::Missing) {
        for (int i = 0; i < StartingCampaignLines().Count(); ++i)
            fileLines.Add(ScrambleLine(StartingCampaignLines()[i]));
    } else {
        // A table that is there and cannot be read is left alone: no record
        // can enter an empty table, so nothing is saved over it.
        std::fprintf(stderr, "corvanel: the campaign's high-score table %s cannot be read; it is left as it is\n",
                     CampaignFileInUse.c_str());
    }
    table.StoredScoreLines = fileLines;
    table.ScoreLines.Clear();
    for (int i = 0; i < fileLines.Count(); ++i)
        table.ScoreLines.Add(ScrambleLine(fileLines[i]));
}

void ForgetScoreTables()
{
    ScoreTable = {};
    WaitingTable = {};
    Shown = ScoreTableKind::ThreeLevels;
    UseScoreFile(ScoreFilePath);
}

const std::string& ScoreFile()
{
    return ScoreFileInUse;
}

void LoadScoreTable()
{
    // Read into a local list first: a missing file raises before either list
    // is touched, so both stay empty and the screen shows no rows.
    TStringList fileLines;
    LoadStringList(fileLines, ScoreFileInUse);
    TakeFileLines(fileLines);
}

void LoadScoreTableFromText(const std::string& fileBytes)
{
    TStringList fileLines;
    fileLines.SetText(fileBytes);
    TakeFileLines(fileLines);
}

std::string ScoreTableText()
{
    ScrambleForSaving();
    return ScoreTable.StoredScoreLines.Text();
}

void SaveScoreTable()
{
    WaitForScoreSave();
    ScrambleForSaving();
    // A new file is written beside the old one and renamed over it, so a
    // save cut short by a crash or a full disk keeps the old table.
    SaveStringList(ScoreTable.StoredScoreLines, ShownTableFile());
}

// Flushing the new table to disk takes the disk's time (a few milliseconds,
// more on a slow disk), too long for a frame: the writer thread does it.
void SaveScoreTableInBackground()
{
    ScoreWriter.Start(ShownTableFile(), ScoreTableText());
}

void RaiseFailedScoreSave()
{
    const std::string failed = ScoreWriter.TakeFailedPath();
    if (!failed.empty())
        throw EFCreateError(failed);
}

void WaitForScoreSave()
{
    ScoreWriter.Wait();
}

std::string_view ScoreNameOf(const std::string& line)
{
    const auto bar = line.find('|');
    return bar == std::string::npos ? std::string_view() : std::string_view(line).substr(0, bar);
}

std::string_view ScoreTextOf(const std::string& line)
{
    const auto bar = line.find('|');
    return bar == std::string::npos ? std::string_view(line) : std::string_view(line).substr(bar + 1);
}

void SplitScoreLine(const std::string& line, std::string& name, std::string& scoreText)
{
    const auto bar = line.find('|');
    // Built apart first, so that `line` may be one of the two outputs.
    std::string namePart = bar == std::string::npos ? std::string() : line.substr(0, bar);
    std::string scorePart = bar == std::string::npos ? line : line.substr(bar + 1);
    name = std::move(namePart);
    scoreText = std::move(scorePart);
}

void ResetScoreWriter()
{
    ScoreWriter.Wait();
    ScoreWriter.TakeFailedPath();
}
