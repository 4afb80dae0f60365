// The high-score table on disk: one scrambled line per entry, best first.
// The file is read at start-up and written when a player confirms the name
// of a new record; that save reads it again, so that a record saved by
// another copy of the game in the same folder is kept
// (scores/score_saves.cpp).
#include "scores/score_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/conversions.h"
#include "base/exceptions.h"
#include "base/game_name.h"
#include "core/constants.h"
#include "files/file_lock.h"
#include "files/file_reading.h"
#include "files/safe_file.h"
#include "files/string_list_file.h"
#include "files/utf8_path.h"
#include "scores/score_saves.h"

ScoreTableState ScoreTable;

namespace {

std::string ScoreFileInUse = ScoreFilePath;
std::string CampaignFileInUse = CampaignScoreFilePath;

// The table not shown, and which of the two is shown.
ScoreTableState WaitingTable;
ScoreTableKind Shown = ScoreTableKind::ThreeLevels;

// The stored lines are rebuilt from the plain ones, so that they always
// match line for line whatever the screen did to the table.
void ScrambleForSaving(ScoreTableState& table)
{
    table.StoredScoreLines.Clear();
    for (int j = 0; j < table.ScoreLines.Count(); ++j)
        table.StoredScoreLines.Add(ScrambleLine(table.ScoreLines[j]));
}

// The stored lines as the file holds them, and the plain lines beside them.
void TakeFileLines(ScoreTableState& table, const TStringList& fileLines)
{
    table.StoredScoreLines = fileLines;
    table.ScoreLines.Clear();
    for (int i = 0; i < fileLines.Count(); ++i)
        table.ScoreLines.Add(ScrambleLine(fileLines[i]));
}

std::string ScrambledText(const TStringList& plainLines)
{
    TStringList lines;
    for (int i = 0; i < plainLines.Count(); ++i)
        lines.Add(ScrambleLine(plainLines[i]));
    return lines.Text();
}

void Say(const std::string& line)
{
    SayOnStandardError(line);
}

// What a table that is there and has no entry left says as it starts anew.
void SayEmptyTable(const std::string& path, const char* startsFrom)
{
    Say(path + " is empty; the table starts again from " + startsFrom);
}

void SayCutTable(const std::string& path)
{
    Say(path + ": far bigger than a high-score table; only the lines in its first " +
        std::to_string(MostScoreFileBytes / 1024) + " KiB are read");
}

bool HasNoEntry(const std::string& bytes)
{
    TStringList lines;
    lines.SetText(bytes);
    return lines.Count() == 0;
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

ScoreTableState& ScoreTableOf(ScoreTableKind kind)
{
    return kind == Shown ? ScoreTable : WaitingTable;
}

const std::string& ScoreFileOf(ScoreTableKind kind)
{
    return kind == ScoreTableKind::CampaignLevels ? CampaignFileInUse : ScoreFileInUse;
}

void SwapInScoreTable(ScoreTableKind kind)
{
    if (kind == Shown)
        return;
    // Saves already done are taken in first; one still on its way is not
    // waited for (another copy of the game may hold its file's lock): its
    // result finds its table, shown or not.
    TakeSavedScoreTable();
    std::swap(ScoreTable, WaitingTable);
    Shown = kind;
}

bool IsWholeScoreTable(const std::string& bytes)
{
    if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0 ||
        bytes.find('\0') != std::string::npos)
        return false;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find("\r\n", start);
        const std::string line = ScrambleLine(bytes.substr(start, end - start));
        const size_t bar = line.find('|');
        int32_t score = 0;
        if (bar == std::string::npos || bar > static_cast<size_t>(MaxNameLength) ||
            line.find_first_of("\r\n") != std::string::npos || !TryStrToInt(line.substr(bar + 1), score))
            return false;
        start = end + 2;
    }
    return true;
}

void RecoverInterruptedSave(const std::string& path)
{
    const std::string leftoverPath = path + ".new";
    std::string leftover;
    if (ReadWholeFile(leftoverPath, leftover, MostScoreFileBytes).Result == FileReadResult::Missing)
        return;
    // No wait: a lock held is a save under way, and its file is its own.
    const FileLock lock(path, [] { return true; });
    if (!lock.Held())
        return;
    const FileRead leftoverRead = ReadWholeFile(leftoverPath, leftover, MostScoreFileBytes);
    if (leftoverRead.Result == FileReadResult::Missing || leftoverRead.Result == FileReadResult::NotAFile)
        return; // gone meanwhile, or something of the player's that is no save
    std::string table;
    const FileRead tableRead = ReadWholeFile(path, table, MostScoreFileBytes);
    const bool tableLost = tableRead.Result == FileReadResult::Missing ||
                           tableRead.Result == FileReadResult::TooBig ||
                           (tableRead.Ok() && !IsWholeScoreTable(table));
    if (tableLost && leftoverRead.Ok() && IsWholeScoreTable(leftover)) {
        // Written anew from the bytes read: the save's own steps replace the
        // table safely, and take the leftover's name with them.
        if (WriteFileReplacing(path, leftover)) {
            Say(path + ": taken from " + leftoverPath + ", which a save cut short had left");
            return;
        }
    }
    std::error_code ignored;
    std::filesystem::remove(PathOfUtf8(leftoverPath), ignored);
}

void LoadCampaignScoreTable()
{
    ScoreTableState& table = ScoreTableOf(ScoreTableKind::CampaignLevels);
    RecoverInterruptedSave(CampaignFileInUse);
    std::string bytes;
    bool cut = false;
    const FileRead read = ReadFileStartLines(CampaignFileInUse, bytes, MostScoreFileBytes, cut);
    TStringList fileLines;
    if (read.Ok() && !HasNoEntry(bytes)) {
        if (cut)
            SayCutTable(CampaignFileInUse);
        fileLines.SetText(bytes);
    } else if (read.Ok() || read.Result == FileReadResult::Missing) {
        if (read.Ok())
            SayEmptyTable(CampaignFileInUse, "the campaign's own");
        fileLines.SetText(ScrambledText(StartingCampaignLines()));
    } else {
        // A table that is there and cannot be read is left alone: no record
        // can enter an empty table, so nothing is saved over it.
        Say(CampaignFileInUse + ": " + WhyNotRead(read) + "; the campaign's high-score table is left as it is");
        table = {};
        return;
    }
    TakeFileLines(table, fileLines);
    table.UnsavedRecords.clear();
    table.TableOnDisk = fileLines.Text();
    TakeInKeptRecords(ScoreTableKind::CampaignLevels);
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
    RecoverInterruptedSave(ScoreFileInUse);
    // Read into a local list first: a file that cannot be read raises before
    // either list is touched, so both stay empty and the screen shows no
    // rows.
    TStringList fileLines;
    LoadStringList(fileLines, ScoreFileInUse, MostScoreFileBytes);
    if (fileLines.Count() == 0) {
        SayEmptyTable(ScoreFileInUse, "the one the game comes with");
        fileLines.SetText(ScrambledText(StartingScoreLines()));
    }
    ScoreTableState& table = ScoreTableOf(ScoreTableKind::ThreeLevels);
    TakeFileLines(table, fileLines);
    table.UnsavedRecords.clear();
    table.TableOnDisk = fileLines.Text();
    TakeInKeptRecords(ScoreTableKind::ThreeLevels);
}

void LoadScoreTableFromText(const std::string& fileBytes)
{
    LoadScoreTableFromText(ScoreTable, fileBytes);
}

void LoadScoreTableFromText(ScoreTableState& table, const std::string& fileBytes)
{
    TStringList fileLines;
    fileLines.SetText(fileBytes);
    TakeFileLines(table, fileLines);
}

std::string ScoreTableText()
{
    return ScoreTableText(ScoreTable);
}

std::string ScoreTableText(ScoreTableState& table)
{
    ScrambleForSaving(table);
    return table.StoredScoreLines.Text();
}

void SaveScoreTable()
{
    WaitForScoreSave();
    ScrambleForSaving(ScoreTable);
    // A new file is written beside the old one and renamed over it, so a
    // save cut short by a crash or a full disk keeps the old table.
    SaveStringList(ScoreTable.StoredScoreLines, ScoreFileOf(Shown));
    ScoreTable.TableOnDisk = ScoreTable.StoredScoreLines.Text();
}

std::string MergeRecordsIntoTable(const std::string& fileBytes, const std::vector<std::string>& records,
                                  const std::string& ownTable)
{
    TStringList lines;
    lines.SetText(fileBytes);
    if (lines.Count() == 0)
        return ownTable;
    for (int i = 0; i < lines.Count(); ++i)
        lines.Set(i, ScrambleLine(lines[i]));
    for (const std::string& record : records) {
        int32_t recordScore = 0;
        if (!TryStrToInt(ScoreTextOf(record), recordScore))
            continue;
        // The rule of the record check on the high-score screen: damaged
        // entries are passed over, and an equal score stays in front.
        for (int i = 0; i < lines.Count(); ++i) {
            int32_t entryScore = 0;
            if (TryStrToInt(ScoreTextOf(lines[i]), entryScore) && entryScore < recordScore) {
                lines.Insert(i, record);
                lines.Delete(lines.Count() - 1);
                break;
            }
        }
    }
    for (int i = 0; i < lines.Count(); ++i)
        lines.Set(i, ScrambleLine(lines[i]));
    return lines.Text();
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
