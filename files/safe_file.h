#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "files/file_lock.h"

// The steps of a file replacement, in order. A test can stop a save at any
// of them to show that the old file survives.
enum class SaveStep { BeforeWrite, AfterWrite, AfterFlush, BeforeRename, AfterRename };

// Called at every step of WriteFileReplacing when set; it may throw to
// simulate a crash at that point.
extern std::function<void(SaveStep)> SaveStepHook;

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames
// it over `path`. Returns false (and removes the new file) when any of that
// fails; `path` then keeps its old content, and `failure`, when given, holds
// the system's words for what went wrong ("No space left on device").
bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* failure = nullptr);

// Builds what a merging save writes from the file as it stands: `onDisk` is
// its bytes (empty when there is no file yet) and `kept` the changes kept
// beside it (files/kept_changes.h), oldest first. Returns false, with
// `failure` saying why, to leave the file as it is.
using MergeFile = std::function<bool(const std::string& onDisk, const std::vector<std::string>& kept,
                                     std::string& bytes, std::string& failure)>;

// How a merging save goes about it.
struct MergingSave {
    MergeFile Merge;
    // Of a file longer than this, the lines within its first MostBytes are
    // what the merge is given: what the game reads of it at start.
    std::uint64_t MostBytes = std::numeric_limits<std::uint64_t>::max();
    // How long to wait for another save's lock (files/file_lock.h).
    FileLock::GiveUp GiveUp;
};

enum class SaveResult {
    Saved,
    Failed,   // the file could not be read or written, or the merge refused
    LockBusy, // another save held the file's lock until GiveUp said so
};

// Replaces the file at `path` with what the merge builds from it and from
// the changes kept beside it, under the file's lock (files/file_lock.h)
// from the read to the rename, so that a save of another copy of the game is
// neither lost nor undone; then removes the changes it took in. The bytes
// written are left in `bytes`. Anything but Saved leaves the file on disk
// and the changes beside it as they were, with `failure` saying why.
SaveResult ReplaceFileMerged(const std::string& path, const MergingSave& save, std::string& bytes,
                             std::string& failure);

// What a save says when another copy of the game held the lock too long.
inline constexpr const char* LockBusyFailure = "another copy of the game is saving it";

// Whether the player has made the file at `path` read-only: the file is
// there and its write permission (the owner's, for the owner) is off, or on
// Windows its read-only attribute is on. A rename would replace it all the
// same; a save that respects the player's choice asks first.
bool IsReadOnlyFile(const std::string& path);

// Writes `bytes` to a file of its own in `folder`: `stem` + `extension`, or
// when that is taken `stem`-2 + `extension`, then -3 and so on. The file is
// created only if no file of that name exists, so that nothing is ever
// overwritten, and it is removed again if it cannot be written whole.
// Returns the path written, or an empty text when nothing could be.
std::string WriteNewFile(const std::string& folder, const std::string& stem, const std::string& extension,
                         const std::string& bytes);

// For the system's own file writers (safe_file_posix.cpp, safe_file_windows.cpp):
// tells the hook, if any, that a save has reached `step`,
void ReachSaveStep(SaveStep step);
// and the name WriteNewFile tries the `number`-th time: `stem` + `extension`
// first, then `stem`-2 + `extension` and so on, in `folder`.
std::string NumberedFilePath(const std::string& folder, const std::string& stem, int number,
                             const std::string& extension);
// A thousand pictures taken within one second would be a stuck key.
constexpr int MostNumberedFiles = 1000;
