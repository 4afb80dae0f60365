#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Two copies of the game started in the same folder share its files: the
// high-score tables and the settings. Each save reads the file, merges its
// own changes in and replaces it; a FileLock held from that read to the
// replacement keeps the other copy's save of the same file waiting, so that
// neither save is built on a file the other is about to replace.
//
// The lock is advisory (flock on POSIX, LockFileEx on Windows): only the
// game's own saves ask for it. It is taken for the whole path, however the
// file is replaced in the meantime, and no file is made only to hold it.
//
// A lock is never waited for blindly: another copy may hold it for as long
// as it likes (stopped in a debugger, on a disk that takes seconds to
// flush), so the wait asks `giveUp` between its tries and ends as soon as
// that says so.
class FileLock {
public:
    // How long a wait lasts: until this returns true, asked every few
    // milliseconds; an empty one waits as long as it takes.
    using GiveUp = std::function<bool()>;

    // Waits until no other save of `path` holds the lock, or until `giveUp`.
    // A lock that cannot be had for another reason (a system without
    // locks, a folder that cannot be opened) is not held, and the save goes
    // on without it: the save itself then says what stops it.
    explicit FileLock(const std::string& path, const GiveUp& giveUp = {});
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held_; }
    // Whether the wait ended on `giveUp` while another save held the lock.
    bool GaveUp() const { return gaveUp_; }

private:
    bool held_ = false;
    bool gaveUp_ = false;
    // The system's handle of what is locked (-1: none).
    std::intptr_t handle_ = -1;
};

// The pause between two tries of a lock another save holds.
inline constexpr int LockRetryMilliseconds = 10;
