// The records named on the high-score screen on their way into the table
// on disk, on the writer's thread.
#include "scores/score_saves.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include "base/exceptions.h"
#include "base/game_name.h"
#include "files/background_writer.h"
#include "files/kept_changes.h"

namespace {

// Writes the records named on the high-score screen, one save at a time. The
// reason of a failure goes to standard error beside the error box, which
// keeps its own words.
BackgroundFileWriter ScoreWriter([](const std::string& path, const std::string& reason) {
    SayOnStandardError(path + ": " + reason);
});

// For each table file, the records that could not be kept beside it (a
// folder that takes no new file), which its saves must carry themselves,
// oldest first. Guarded by SavedMutex: the changes are kept on one thread,
// the saves made on another.
std::map<std::string, std::vector<std::string>> NotKept;

// A merging save that has reached the disk, for the main thread to take:
// its table's file, the bytes written and how many of that table's unsaved
// records they hold.
struct SavedTable {
    std::string file;
    std::string bytes;
    size_t records = 0;
};
std::mutex SavedMutex; // guards NotKept and the two below
std::vector<SavedTable> Saved;
// The tables whose last save found another copy holding the lock to the end.
std::set<std::string> LockBusyFiles;

// The plain lines of the records kept beside a table: each kept change is
// a table of one scrambled line.
std::vector<std::string> RecordsOfKeptChanges(const std::vector<std::string>& kept)
{
    std::vector<std::string> records;
    for (const std::string& change : kept) {
        TStringList lines;
        lines.SetText(change);
        for (int i = 0; i < lines.Count(); ++i)
            records.push_back(ScrambleLine(lines[i]));
    }
    return records;
}

// Saves the table of `kind`: `newRecord`, when given, is kept beside the
// file first; then every record kept beside it, and those that could not be
// kept, go into the file as it stands.
void StartSave(ScoreTableKind kind, const std::string& newRecord)
{
    const ScoreTableState& table = ScoreTableOf(kind);
    const std::string file = ScoreFileOf(kind);
    const size_t records = table.UnsavedRecords.size();
    BackgroundFileWriter::MergingWrite write;
    if (!newRecord.empty()) {
        write.Change = ScrambleLine(newRecord) + "\r\n";
        write.OnKept = [file, newRecord](const std::string& keptPath) {
            if (!keptPath.empty())
                return;
            std::lock_guard<std::mutex> lock(SavedMutex);
            NotKept[file].push_back(newRecord);
        };
    }
    write.MostBytes = MostScoreFileBytes;
    // How many of the records not kept this save carried: those, and only
    // those, are in the file once it is written.
    auto carried = std::make_shared<size_t>(0);
    write.Merge = [file, carried, tableOnDisk = table.TableOnDisk](const std::string& onDisk,
                                                                   const std::vector<std::string>& kept,
                                                                   std::string& bytes, std::string&) {
        std::vector<std::string> merged = RecordsOfKeptChanges(kept);
        {
            std::lock_guard<std::mutex> lock(SavedMutex);
            const std::vector<std::string>& own = NotKept[file];
            merged.insert(merged.end(), own.begin(), own.end());
            *carried = own.size();
        }
        // A file gone, or emptied, since this game read it: the records go
        // into the table as this game last knew it.
        TStringList lines;
        lines.SetText(onDisk);
        const std::string& base = lines.Count() > 0 ? onDisk : tableOnDisk;
        bytes = MergeRecordsIntoTable(base, merged, base);
        return true;
    };
    write.OnDone = [file, records, carried](const BackgroundFileWriter::Outcome& outcome) {
        std::lock_guard<std::mutex> lock(SavedMutex);
        if (outcome.Result == SaveResult::LockBusy)
            LockBusyFiles.insert(file);
        if (outcome.Result != SaveResult::Saved)
            return;
        std::vector<std::string>& own = NotKept[file];
        own.erase(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(std::min(*carried, own.size())));
        LockBusyFiles.erase(file);
        Saved.push_back({file, outcome.Written, records});
    };
    ScoreWriter.StartMerging(file, std::move(write));
}

void TakeWrittenTable(const SavedTable& saved)
{
    ScoreTableKind kind = ScoreTableKind::ThreeLevels;
    if (saved.file == ScoreFileOf(ScoreTableKind::CampaignLevels))
        kind = ScoreTableKind::CampaignLevels;
    else if (saved.file != ScoreFileOf(ScoreTableKind::ThreeLevels))
        return; // a table of files no longer in use
    ScoreTableState& table = ScoreTableOf(kind);
    table.TableOnDisk = saved.bytes;
    auto& unsaved = table.UnsavedRecords;
    unsaved.erase(unsaved.begin(),
                  unsaved.begin() + static_cast<std::ptrdiff_t>(std::min(saved.records, unsaved.size())));
    if (unsaved.empty())
        LoadScoreTableFromText(table, saved.bytes);
}

} // namespace

void KeepNamedRecord(const std::string& line)
{
    ScoreTable.UnsavedRecords.push_back(line);
    StartSave(ShownScoreTable(), line);
}

void SaveScoreTableInBackground()
{
    StartSave(ShownScoreTable(), {});
}

void TakeInKeptRecords(ScoreTableKind kind)
{
    const std::vector<KeptChange> kept = ChangesKeptBeside(ScoreFileOf(kind));
    if (kept.empty())
        return;
    std::vector<std::string> changes;
    for (const KeptChange& change : kept)
        changes.push_back(change.Bytes);
    ScoreTableState& table = ScoreTableOf(kind);
    LoadScoreTableFromText(table, MergeRecordsIntoTable(table.TableOnDisk, RecordsOfKeptChanges(changes),
                                                        table.TableOnDisk));
    StartSave(kind, {});
}

void SaveUnsavedRecords()
{
    // An earlier failure is this try's to repeat, not to report.
    ScoreWriter.Wait();
    ScoreWriter.TakeFailedPath();
    StartSave(ShownScoreTable(), {});
    ScoreWriter.Wait();
    TakeSavedScoreTable();
    const std::string failed = ScoreWriter.TakeFailedPath();
    if (!failed.empty())
        throw EFCreateError(failed);
}

void TakeSavedScoreTable()
{
    std::vector<SavedTable> saved;
    {
        std::lock_guard<std::mutex> lock(SavedMutex);
        saved.swap(Saved);
    }
    for (const SavedTable& table : saved)
        TakeWrittenTable(table);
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

void FinishScoreSaves(std::chrono::milliseconds most, const std::function<bool()>& hurry)
{
    TakeSavedScoreTable();
    // A record whose save failed during the run is tried once more; only
    // this last try's failure is shown.
    ScoreWriter.TakeFailedPath();
    for (const ScoreTableKind kind : {ScoreTableKind::ThreeLevels, ScoreTableKind::CampaignLevels}) {
        if (!ScoreTableOf(kind).UnsavedRecords.empty())
            StartSave(kind, {});
    }
    if (!ScoreWriter.FinishWithin(most, hurry)) {
        SayOnStandardError("the disk has not finished saving the high-score table");
        return;
    }
    TakeSavedScoreTable();
    std::set<std::string> busy;
    std::map<std::string, std::vector<std::string>> notKept;
    {
        std::lock_guard<std::mutex> lock(SavedMutex);
        busy.swap(LockBusyFiles);
        notKept = NotKept;
    }
    for (const std::string& file : busy) {
        if (!notKept[file].empty()) {
            SayOnStandardError(file + ": another copy of the game kept it locked, and " +
                               std::to_string(notKept[file].size()) + " record(s) could not be kept beside it");
            throw EFCreateError(file);
        }
        SayOnStandardError(file + ": another copy of the game kept it locked; the records not in it yet are kept beside it (" +
                           KeptChangePrefix(file) + "*) and go into it at the next start");
    }
    RaiseFailedScoreSave();
}

void ResetScoreWriter()
{
    ScoreWriter.Wait();
    ScoreWriter.TakeFailedPath();
    std::lock_guard<std::mutex> lock(SavedMutex);
    NotKept.clear();
    Saved.clear();
    LockBusyFiles.clear();
}
