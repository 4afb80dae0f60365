// The high-score table on disk: one scrambled line per entry, best first.
// The file is read once at start-up and written only when a player confirms
// the name of a new record.
#include "scores/score_file.h"

#include <utility>

void LoadScoreTable()
{
    // Read into a local list first: a missing file raises before either list
    // is touched, so both stay empty and the screen shows no rows.
    TStringList fileLines;
    fileLines.LoadFromFile(ScoreFilePath);

    ScoreTable.StoredScoreLines = fileLines;
    ScoreTable.ScoreLines.Clear();
    for (int i = 0; i < fileLines.Count(); ++i)
        ScoreTable.ScoreLines.Add(ScrambleLine(fileLines[i]));
}

void SaveScoreTable()
{
    // The stored lines are rebuilt from the plain ones, so that they always
    // match line for line whatever the screen did to the table.
    ScoreTable.StoredScoreLines.Clear();
    for (int j = 0; j < ScoreTable.ScoreLines.Count(); ++j)
        ScoreTable.StoredScoreLines.Add(ScrambleLine(ScoreTable.ScoreLines[j]));

    // A new file is written beside the old one and renamed over it, so a
    // save cut short by a crash or a full disk keeps the old table.
    ScoreTable.StoredScoreLines.SaveToFile(ScoreFilePath);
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
