#include "platform/safe_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include <windows.h>

#include "platform/utf8_windows.h"

namespace {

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

bool WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    const std::wstring target = WidePath(path);
    NewFile file(WidePath(path + ".new"));
    if (!file.Create())
        return false;
    ReachSaveStep(SaveStep::BeforeWrite);
    if (!WriteAll(file.Fd(), bytes))
        return false;
    ReachSaveStep(SaveStep::AfterWrite);
    if (_commit(file.Fd()) != 0)
        return false;
    ReachSaveStep(SaveStep::AfterFlush);
    if (!file.Close())
        return false;
    ReachSaveStep(SaveStep::BeforeRename);
    if (!file.MoveOver(target))
        return false;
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
