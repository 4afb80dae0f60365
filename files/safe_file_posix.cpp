#include "files/safe_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is only safe from a power cut once the folder's entry for it is
// on the disk as well.
void SyncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// The new file while it is being written: removed again unless it has been
// renamed over the old one, whatever way the save is left.
class NewFile {
public:
    explicit NewFile(std::string path) : path_(std::move(path)) {}
    ~NewFile()
    {
        if (fd_ >= 0)
            close(fd_);
        if (!renamed_)
            unlink(path_.c_str());
    }
    bool Create(const std::string& target)
    {
        fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0)
            return false;
        // A replaced file keeps the permissions it had.
        struct stat old {};
        if (stat(target.c_str(), &old) == 0)
            fchmod(fd_, old.st_mode & 07777);
        return true;
    }
    int Fd() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return close(fd) == 0;
    }
    bool RenameOver(const std::string& target)
    {
        renamed_ = rename(path_.c_str(), target.c_str()) == 0;
        return renamed_;
    }

private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

} // namespace

bool WriteFileReplacing(const std::string& path, const std::string& bytes, std::string* failure)
{
    // The error of the step that failed, taken before the new file's removal
    // can change errno.
    const auto failed = [failure] {
        if (failure != nullptr)
            *failure = std::strerror(errno);
        return false;
    };
    NewFile file(path + ".new");
    if (!file.Create(path))
        return failed();
    ReachSaveStep(SaveStep::BeforeWrite);
    if (!WriteAll(file.Fd(), bytes))
        return failed();
    ReachSaveStep(SaveStep::AfterWrite);
    if (fsync(file.Fd()) != 0)
        return failed();
    ReachSaveStep(SaveStep::AfterFlush);
    if (!file.Close())
        return failed();
    ReachSaveStep(SaveStep::BeforeRename);
    if (!file.RenameOver(path))
        return failed();
    ReachSaveStep(SaveStep::AfterRename);
    SyncFolder(FolderOf(path));
    return true;
}

std::string WriteNewFile(const std::string& folder, const std::string& stem, const std::string& extension,
                         const std::string& bytes)
{
    for (int number = 1; number <= MostNumberedFiles; ++number) {
        const std::string path = NumberedFilePath(folder, stem, number, extension);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return {};
        }
        const bool written = WriteAll(fd, bytes);
        if (close(fd) != 0 || !written) {
            unlink(path.c_str());
            return {};
        }
        return path;
    }
    return {};
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat file {};
    if (stat(path.c_str(), &file) != 0 || !S_ISREG(file.st_mode))
        return false;
    // The owner's own bit for the owner: root may write anything, but a
    // file its owner made read-only is read-only to the game all the same.
    if (file.st_uid == geteuid())
        return (file.st_mode & S_IWUSR) == 0;
    return access(path.c_str(), W_OK) != 0 && errno == EACCES;
}
