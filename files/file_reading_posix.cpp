#include "files/file_reading.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenToRead(const std::string& path, FileRead* why)
{
    FileRead failed;
    // Without waiting: opening a named pipe to read would otherwise wait for
    // a writer that never comes.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat file {};
    if (fd < 0) {
        failed = {errno == ENOENT ? FileReadResult::Missing : FileReadResult::NotOpened, errno};
    } else if (fstat(fd, &file) != 0) {
        failed = {FileReadResult::NotOpened, errno};
        close(fd);
    } else if (!S_ISREG(file.st_mode)) {
        failed = {FileReadResult::NotAFile, S_ISDIR(file.st_mode) ? EISDIR : EINVAL};
        close(fd);
    } else {
        // A regular file reads the same with or without the flag; it is
        // taken off all the same, for readers that would mind it.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        if (std::FILE* stream = fdopen(fd, "rb"))
            return stream;
        failed = {FileReadResult::NotOpened, errno};
        close(fd);
    }
    if (why != nullptr)
        *why = failed;
    errno = failed.Error;
    return nullptr;
}
