#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A change to a file that two copies of the game share (a record for a
// high-score table, a switched setting) is first kept in a small file of its
// own beside it, `FILE.unsaved-TIME-TAG`, and then merged into the file
// under its lock (ReplaceFileMerged, files/safe_file.h). Whichever save
// of the file gets the lock next, this copy's or another's, or the next
// start of the game, takes every change kept beside it in, oldest first, and
// removes them. So a change survives another copy holding the lock for as
// long as it likes, the game ending before the lock was had, and a kill at
// any moment: it is on disk from the moment it was made.
//
// A file beside the table is also what a player finds when looking why a
// record is not in the table yet; the game says on standard error when it
// leaves one for later.

struct KeptChange {
    std::string Path;  // the file it is kept in
    std::string Bytes; // the change, as its owner wrote it
};

// Keeps `bytes` beside `path` in a new file of its own. `bytes` end with a
// line end: a change without one is taken for one still being written.
// Returns the path of the kept change, or an empty text when it could not be
// written (a read-only folder, a full disk).
std::string KeepChangeBeside(const std::string& path, const std::string& bytes);

// The changes kept beside `path`, oldest first: only whole ones (regular
// files of at most MostKeptChangeBytes ending with a line end), and at most
// MostKeptChanges of them, the rest for the next save.
std::vector<KeptChange> ChangesKeptBeside(const std::string& path);

// Removes changes taken into the file, and the debris of changes whose
// writing was cut short long ago (a power cut while one was written).
void ForgetKeptChanges(const std::vector<KeptChange>& changes);
void ForgetUnfinishedChangesBeside(const std::string& path);

// What a file beside `path` is named up to its time and tag.
std::string KeptChangePrefix(const std::string& path);

inline constexpr std::uint64_t MostKeptChangeBytes = 4096;
inline constexpr size_t MostKeptChanges = 1000;
