/*
 * Holds shared steps of saving: the hook call, numbered names, and a merge with what is on disk.
 */
#include "platform/safe_file.h"

#include <cstring>

#include "platform/file_lock.h"
#include "platform/file_reading.h"

std::function<void(SaveStep)> SaveStepHook;

void ReachSaveStep(SaveStep step)
{
    if (SaveStepHook)
        SaveStepHook(step);
}

// Number 1 gets no suffix: stem "a" and extension ".txt" give "a.txt", then "a-2.txt" for number
// 2.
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

bool ReplaceFileMerged(const std::string& path, const MergeFile& merge, std::string& bytes, std::string& failure)
{
    // Held until return, so the read, merge and replacement form one step for others taking this
    // lock.
    const FileLock lock(path);
    std::string onDisk;
    const FileRead read = ReadWholeFile(path, onDisk);
    switch (read.Result) {
    case FileReadResult::Read:
    // A missing file still goes to the merge, so a first save works.
    case FileReadResult::Missing:
        break;
    case FileReadResult::NotOpened:
    case FileReadResult::NotRead:
        failure = std::strerror(read.Error);
        return false;
    case FileReadResult::TooBig:
        failure = "the file is too big";
        return false;
    }
    if (!merge(onDisk, bytes, failure))
        return false;
    return WriteFileReplacing(path, bytes, &failure);
}
