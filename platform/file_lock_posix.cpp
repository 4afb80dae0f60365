#include "platform/file_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// The lock is the file's own: no lock file is left beside it. A save
// replaces the file by renaming a new one over it, so a copy that waited
// for the lock may wake holding the old, replaced file; it then takes the
// lock again on the file that stands at the path now.
FileLock::FileLock(const std::string& path)
{
    // Bounded, though a loop of more than a few turns would take a save
    // finishing between every two of our own steps.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // A file not there yet is made empty, so that there is something to
        // lock; it reads as the empty file it is, and goes again if the save
        // leaves it empty.
        bool made = false;
        if (fd < 0 && errno == ENOENT) {
            fd = open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            made = fd >= 0;
            if (fd < 0 && errno == EEXIST)
                continue; // another save made it first: lock that one
        }
        if (fd < 0)
            return;
        int locked;
        do
            locked = flock(fd, LOCK_EX);
        while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            close(fd);
            return;
        }
        struct stat held {};
        struct stat standing {};
        if (fstat(fd, &held) == 0 && stat(path.c_str(), &standing) == 0 && held.st_dev == standing.st_dev &&
            held.st_ino == standing.st_ino) {
            handle_ = fd;
            held_ = true;
            path_ = path;
            made_ = made;
            return;
        }
        close(fd);
    }
}

FileLock::~FileLock()
{
    if (handle_ < 0)
        return;
    const int fd = static_cast<int>(handle_);
    // The empty file made for the lock is not left behind by a save that
    // failed: the player finds the folder as it was.
    struct stat held {};
    struct stat standing {};
    if (made_ && fstat(fd, &held) == 0 && stat(path_.c_str(), &standing) == 0 && held.st_ino == standing.st_ino &&
        held.st_dev == standing.st_dev && standing.st_size == 0)
        unlink(path_.c_str());
    close(fd); // closing lets the lock go
}
