/*
 * Holds the part of saving that the POSIX and Windows writers share. A merging save takes the
 * lock, reads the file, lists the kept changes, merges, writes through WriteFileReplacing and only
 * then removes what it merged. That writer reports its progress through ReachSaveStep, and
 * WriteNewFile gets its names from NumberedFilePath.
 */
#include "files/safe_file.h"

#include <cstring>

#include "files/file_lock.h"
#include "files/file_reading.h"
#include "files/kept_changes.h"

std::function<void(SaveStep)> SaveStepHook;

void ReachSaveStep(SaveStep step)
{
    // An empty std::function throws when called, so a save without a hook must skip it.
    if (SaveStepHook)
        SaveStepHook(step);
}

std::string NumberedFilePath(const std::string& folder, const std::string& stem, int number,
                             const std::string& extension)
{
    // Appended piece by piece: GCC's release build mistakes "-" + number
    // for an overlapping copy.
    std::string path = folder;
    path += '/';
    path += stem;
    if (number > 1) {
        path += '-';
        path += std::to_string(number);
    }
    path += extension;
    return path;
}

SaveResult ReplaceFileMerged(const std::string& path, const MergingSave& save, std::string& bytes,
                             std::string& failure)
{
    const FileLock lock(path, save.GiveUp);
    if (lock.GaveUp()) {
        failure = LockBusyFailure;
        return SaveResult::LockBusy;
    }
    std::string onDisk;
    bool cut = false;
    const FileRead read = ReadFileStartLines(path, onDisk, save.MostBytes, cut);
    // A missing file is no failure: the merge then starts from empty bytes.
    if (!read.Ok() && read.Result != FileReadResult::Missing) {
        failure = WhyNotRead(read);
        return SaveResult::Failed;
    }
    // The removal below uses this same list, so a change kept after this point stays for the next
    // save.
    const std::vector<KeptChange> kept = ChangesKeptBeside(path);
    std::vector<std::string> changes;
    for (const KeptChange& change : kept)
        changes.push_back(change.Bytes);
    if (!save.Merge(onDisk, changes, bytes, failure) || !WriteFileReplacing(path, bytes, &failure))
        return SaveResult::Failed;
    // Once the file holds them: a kill between the two takes a change in
    // twice rather than never.
    ForgetKeptChanges(kept);
    ForgetUnfinishedChangesBeside(path);
    return SaveResult::Saved;
}
