#include "files/file_reading.h"

#include <cerrno>
#include <sys/stat.h>

#include "files/utf8_windows.h"

std::FILE* OpenToRead(const std::string& path, FileRead* why)
{
    FileRead failed;
    // "N": not inherited by the programs the game starts.
    const std::wstring widePath = WidePath(path);
    std::FILE* file = _wfopen(widePath.c_str(), L"rbN");
    struct _stat64 status {};
    if (file == nullptr) {
        const int error = errno;
        // Windows refuses a folder as it refuses a file it may not read; it
        // is named as the folder it is, as on every system.
        const DWORD attributes = GetFileAttributesW(widePath.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            failed = {FileReadResult::NotAFile, EISDIR};
        else
            failed = {error == ENOENT ? FileReadResult::Missing : FileReadResult::NotOpened, error};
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
