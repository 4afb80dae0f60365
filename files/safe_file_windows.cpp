#include "files/safe_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include <windows.h>

#include "files/utf8_windows.h"

namespace {

// The system's own words for an error number of GetLastError, in UTF-8.
std::string SystemErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr)
        return "error " + std::to_string(error);
    std::wstring words(text, length);
    LocalFree(text);
    // The message ends with a line end (and often a full stop before it).
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L'.'))
        words.pop_back();
    return Utf8Path(words);
}

// Where a file stands in place of one of the folders on the way to `path`,
// Windows says only that the path is not found; the player is told, as on
// other systems, that it is not a folder.
int ErrorOnTheWayTo(const std::wstring& path, int error)
{
    if (error != ENOENT)
        return error;
    std::wstring folder = path;
    for (;;) {
        const size_t cut = folder.find_last_of(L"\\/");
        if (cut == std::wstring::npos || cut == 0)
            return error;
        folder.resize(cut);
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? error : ENOTDIR;
    }
}

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // The C runtime writes at most INT_MAX bytes a call.
        const unsigned chunk = static_cast<unsigned>(std::min<size_t>(bytes.size() - done, 1u << 30));
        const int written = _write(fd, bytes.data() + done, chunk);
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The new file while it is being written: removed again unless it has been
// moved over the old one, whatever way the save is left.
class NewFile {
public:
    explicit NewFile(std::wstring path) : path_(std::move(path)) {}
    ~NewFile()
    {
        if (fd_ >= 0)
            _close(fd_);
        if (!moved_)
            DeleteFileW(path_.c_str());
    }
    // Binary, so that the lines keep their CR LF as they are and no byte 26
    // ends the file early.
    bool Create()
    {
        fd_ = _wopen(path_.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        return fd_ >= 0;
    }
    int Fd() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return _close(fd) == 0;
    }
    // Replacing the old file is one step of the file system, and it is on
    // the disk before the call returns.
    bool MoveOver(const std::wstring& target)
    {
        moved_ = MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        return moved_;
    }

private:
    std::wstring path_;
    int fd_ = -1;
    bool moved_ = false;
};

} // namespace

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* failure)
{
    // The C runtime's steps say what failed in errno, the move in the
    // system's last error.
    const std::wstring target = WidePath(path);
    const auto failedInRuntime = [failure, &target] {
        if (failure != nullptr)
            *failure = std::strerror(ErrorOnTheWayTo(target, errno));
        return false;
    };
    const auto failedInSystem = [failure] {
        if (failure != nullptr)
            *failure = SystemErrorText(GetLastError());
        return false;
    };
    NewFile file(WidePath(path + ".new"));
    if (!file.Create())
        return failedInRuntime();
    ReachSaveStep(SaveStep::BeforeWrite);
    if (!WriteAll(file.Fd(), bytes))
        return failedInRuntime();
    ReachSaveStep(SaveStep::AfterWrite);
    if (_commit(file.Fd()) != 0)
        return failedInRuntime();
    ReachSaveStep(SaveStep::AfterFlush);
    if (!file.Close())
        return failedInRuntime();
    ReachSaveStep(SaveStep::BeforeRename);
    if (!file.MoveOver(target))
        return failedInSystem();
    ReachSaveStep(SaveStep::AfterRename);
    return true;
}

std::string WriteNewFile(const std::string& folder, const std::string& stem, const std::string& extension,
                         const std::string& bytes)
{
    for (int number = 1; number <= MostNumberedFiles; ++number) {
        const std::string path = NumberedFilePath(folder, stem, number, extension);
        const std::wstring widePath = WidePath(path);
        // Created only when no file has the name: never over another file.
        const int fd = _wopen(widePath.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                              _S_IREAD | _S_IWRITE);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool written = WriteAll(fd, bytes);
        if (_close(fd) != 0 || !written) {
            DeleteFileW(widePath.c_str());
            return {};
        }
        return path;
    }
    return {};
}

bool IsReadOnlyFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}
