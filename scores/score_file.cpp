// The high-score table on disk: one scrambled line per entry, best first.
// The file is read once at start-up and written only when a player confirms
// the name of a new record.
#include "scores/score_file.h"

#include <utility>

#include "base/exceptions.h"
#include "platform/background_writer.h"
#include "platform/string_list_file.h"

ScoreTableState ScoreTable;

namespace {

// Writes the records named on the high-score screen, one at a time.
BackgroundFileWriter ScoreWriter;

std::string ScoreFileInUse = ScoreFilePath;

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
    SaveStringList(ScoreTable.StoredScoreLines, ScoreFileInUse);
}

// Flushing the new table to disk takes the disk's time (a few milliseconds,
// more on a slow disk), too long for a frame: the writer thread does it.
void SaveScoreTableInBackground()
{
    ScoreWriter.Start(ScoreFileInUse, ScoreTableText());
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
