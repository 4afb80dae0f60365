#include "files/file_reading.h"

#include <cerrno>
#include <sys/stat.h>

#include "files/utf8_windows.h"

std::FILE* OpenToRead(const std::string& path, FileRead* why)
{
    FileRead failed;
    // "N": not inherited by the programs the game starts.
    std::FILE* file = _wfopen(WidePath(path).c_str(), L"rbN");
    struct _stat64 status {};
    if (file == nullptr) {
        failed = {errno == ENOENT ? FileReadResult::Missing : FileReadResult::NotOpened, errno};
    } else if (_fstat64(_fileno(file), &status) != 0) {
        failed = {FileReadResult::NotOpened, errno};
        std::fclose(file);
    } else if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        failed = {FileReadResult::NotAFile, EINVAL};
        std::fclose(file);
    } else {
        return file;
    }
    if (why != nullptr)
        *why = failed;
    errno = failed.Error;
    return nullptr;
}
