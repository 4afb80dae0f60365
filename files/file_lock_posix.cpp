#include "files/file_lock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

enum class Locking { Locked, Busy, Failed };

// Tries the lock of `fd` until it is had or `giveUp` says so.
Locking LockWithin(int fd, const FileLock::GiveUp& giveUp)
{
    for (;;) {
        if (flock(fd, LOCK_EX | (giveUp ? LOCK_NB : 0)) == 0)
            return Locking::Locked;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return Locking::Failed;
        if (errno == EWOULDBLOCK) {
            if (giveUp())
                return Locking::Busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(LockRetryMilliseconds));
        }
    }
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

// The lock is the file's own, so that no lock file is left beside it. A
// save replaces the file by renaming a new one over it, so a copy that
// waited for the lock may wake holding the old, replaced file; it then
// takes the lock again on the file that stands at the path now.
//
// While there is no file yet, the folder's lock stands in for it: the save
// that makes the file holds it, and a save that finds the file made
// meanwhile leaves it for the file's own.
FileLock::FileLock(const std::string& path, const GiveUp& giveUp)
{
    // Bounded, though a loop of more than a few turns would take a save
    // finishing between every two of our own steps.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const bool fileThere = fd >= 0;
        if (!fileThere) {
            if (errno != ENOENT)
                return;
            fd = open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                return;
        }
        struct stat held {};
        if (fstat(fd, &held) != 0 || (fileThere && !S_ISREG(held.st_mode))) {
            // Not a file to save over: the save finds that out and says so.
            close(fd);
            return;
        }
        switch (LockWithin(fd, giveUp)) {
        case Locking::Locked:
            break;
        case Locking::Busy:
            gaveUp_ = true;
            [[fallthrough]];
        case Locking::Failed:
            close(fd);
            return;
        }
        struct stat standing {};
        const bool stands = stat(path.c_str(), &standing) == 0;
        if (fileThere ? stands && SameFile(held, standing) : !stands && errno == ENOENT) {
            handle_ = fd;
            held_ = true;
            return;
        }
        close(fd);
    }
}

FileLock::~FileLock()
{
    if (handle_ >= 0)
        close(static_cast<int>(handle_)); // closing lets the lock go
}
