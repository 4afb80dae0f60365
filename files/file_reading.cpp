/*
 * Reads files into memory up to a byte limit, through the OpenToRead each system supplies.
 * ReadFileStart does the reading; ReadWholeFile turns its cut into TooBig, and ReadFileStartLines
 * trims cut bytes back to their last line end. Failures come back as a FileRead, which WhyNotRead
 * puts into words.
 */
#include "files/file_reading.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::string WhyNotRead(const FileRead& read)
{
    switch (read.Result) {
    case FileReadResult::Read:
        return {};
    case FileReadResult::Missing:
    case FileReadResult::NotOpened:
    case FileReadResult::NotRead:
        return std::strerror(read.Error);
    case FileReadResult::TooBig:
        return "is far bigger than such a file can be";
    case FileReadResult::NotAFile:
        // A folder is named as the system names it.
        return read.Error == EISDIR ? std::strerror(EISDIR) : "is not a regular file";
    }
    return {};
}

bool CanOpenToRead(const std::string& path)
{
    std::FILE* file = OpenToRead(path);
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

FileRead ReadWholeFile(const std::string& path, std::string& bytes, std::uint64_t mostBytes)
{
    bool cut = false;
    const FileRead read = ReadFileStart(path, bytes, mostBytes, cut);
    if (read.Ok() && cut) {
        bytes.clear();
        return {FileReadResult::TooBig, 0};
    }
    return read;
}

FileRead ReadFileStart(const std::string& path, std::string& bytes, std::uint64_t mostBytes, bool& cut)
{
    bytes.clear();
    cut = false;
    FileRead why;
    const std::unique_ptr<std::FILE, FileCloser> file(OpenToRead(path, &why));
    if (file == nullptr)
        return why;
    // Read in blocks: byte by byte, a damaged table of megabytes takes
    // noticeably long to load.
    char block[1 << 16];
    while (bytes.size() < mostBytes) {
        // With `mostBytes` at 100000, the first turn asks for 65536 bytes and the second for at
        // most 34464, so the limit is never passed.
        const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof block, mostBytes - bytes.size()));
        const std::size_t got = std::fread(block, 1, wanted, file.get());
        bytes.append(block, got);
        // A short read is either the end of the file or an error; ferror below tells which.
        if (got < wanted)
            break;
    }
    if (std::ferror(file.get())) {
        // Taken before the file closes on return, which could change errno.
        const int error = errno;
        bytes.clear();
        return {FileReadResult::NotRead, error};
    }
    // One byte more tells a file of exactly `mostBytes` from a longer one.
    cut = bytes.size() == mostBytes && std::fgetc(file.get()) != EOF;
    return {};
}

FileRead ReadFileStartLines(const std::string& path, std::string& bytes, std::uint64_t mostBytes, bool& cut)
{
    const FileRead read = ReadFileStart(path, bytes, mostBytes, cut);
    if (read.Ok() && cut) {
        const size_t lastEnd = bytes.find_last_of("\r\n");
        // A file "ab\ncdef" cut at 5 gives "ab\ncd": the last line end is at 2, so "ab\n" stays.
        // Without a line end, nothing is kept.
        bytes.erase(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    }
    return read;
}
