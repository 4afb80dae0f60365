// The high-score table on disk: one scrambled line per entry, best first.
// The file is read at start-up and written when a player confirms the name
// of a new record; that save reads it again, so that a record saved by
// another copy of the game in the same folder is kept.
#include "scores/score_file.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <utility>

#include "base/conversions.h"
#include "base/exceptions.h"
#include "platform/background_writer.h"
#include "platform/file_reading.h"
#include "platform/safe_file.h"
#include "platform/string_list_file.h"

ScoreTableState ScoreTable;

namespace {

// Writes the records named on the high-score screen, one at a time. The
// reason of a failure goes to standard error beside the error box, which
// keeps its own words.
BackgroundFileWriter ScoreWriter([](const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "corvanel: %s: %s\n", path.c_str(), reason.c_str());
});

// A merging save that has reached the disk, for the main thread to take:
// the bytes written and how many of the unsaved records they hold.
struct SavedTable {
    std::string bytes;
    size_t records = 0;
};
std::mutex SavedMutex;
std::optional<SavedTable> Saved;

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
    // A save on its way belongs to the table shown: it is taken in first.
    WaitForScoreSave();
    TakeSavedScoreTable();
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

namespace {

// The save of the unsaved records as the writer thread or the quit path
// makes it: the records and the table shown, copied now, merged into the
// file as it stands when the lock is had.
MergeFile MergeOfUnsavedRecords()
{
    return [records = ScoreTable.UnsavedRecords, ownTable = ScoreTableText()](
               const std::string& onDisk, std::string& bytes, std::string&) {
        bytes = MergeRecordsIntoTable(onDisk, records, ownTable);
        return true;
    };
}

void TakeWrittenTable(const std::string& bytes, size_t records)
{
    auto& unsaved = ScoreTable.UnsavedRecords;
    unsaved.erase(unsaved.begin(), unsaved.begin() + static_cast<std::ptrdiff_t>(std::min(records, unsaved.size())));
    if (unsaved.empty())
        LoadScoreTableFromText(bytes);
}

} // namespace

// Flushing the new table to disk takes the disk's time (a few milliseconds,
// more on a slow disk), too long for a frame: the writer thread does it.
void SaveScoreTableInBackground()
{
    const size_t records = ScoreTable.UnsavedRecords.size();
    ScoreWriter.StartMerging(ShownTableFile(), MergeOfUnsavedRecords(), [records](const std::string& written) {
        std::lock_guard<std::mutex> lock(SavedMutex);
        Saved = SavedTable{written, records};
    });
}

void KeepNamedRecord(const std::string& line)
{
    ScoreTable.UnsavedRecords.push_back(line);
    SaveScoreTableInBackground();
}

void SaveUnsavedRecords()
{
    // A save still on its way may hold some of the records already.
    WaitForScoreSave();
    TakeSavedScoreTable();
    std::string bytes;
    std::string failure;
    const std::string& file = ShownTableFile();
    if (!ReplaceFileMerged(file, MergeOfUnsavedRecords(), bytes, failure)) {
        std::fprintf(stderr, "corvanel: %s: %s\n", file.c_str(), failure.c_str());
        throw EFCreateError(file);
    }
    {
        // A background save's result is older than this one.
        std::lock_guard<std::mutex> lock(SavedMutex);
        Saved.reset();
    }
    TakeWrittenTable(bytes, ScoreTable.UnsavedRecords.size());
}

void TakeSavedScoreTable()
{
    std::optional<SavedTable> saved;
    {
        std::lock_guard<std::mutex> lock(SavedMutex);
        saved.swap(Saved);
    }
    if (saved)
        TakeWrittenTable(saved->bytes, saved->records);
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
    std::lock_guard<std::mutex> lock(SavedMutex);
    Saved.reset();
}
