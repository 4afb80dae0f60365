#pragma once

#include <cstdint>
#include <string>

// Two copies of the game started in the same folder share its files: the
// high-score table and the settings. Each save reads the file, merges its own
// changes in and replaces it; a FileLock held from that read to the
// replacement keeps the other copy's save of the same file waiting, so that
// neither save is built on a file the other is about to replace.
//
// The lock is advisory (flock on POSIX, LockFileEx on Windows): only the
// game's own saves ask for it. It is taken for the whole path, however the
// file is replaced in the meantime.
class FileLock {
public:
    // Waits until no other save of `path` holds the lock. A lock that cannot
    // be had (a read-only folder where the file does not exist yet, a system
    // without locks) is not held, and the save goes on without it: the save
    // itself then says what stops it.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return held_; }

private:
    bool held_ = false;
    // The system's handle of the locked file (-1: none).
    std::intptr_t handle_ = -1;
    std::string path_;
    bool made_ = false; // the file was made empty for the lock
};
