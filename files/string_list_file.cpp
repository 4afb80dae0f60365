#include "files/string_list_file.h"

#include <cstdio>

#include "base/exceptions.h"
#include "files/file_reading.h"
#include "files/safe_file.h"

void LoadStringList(TStringList& list, const std::string& path, std::uint64_t mostBytes)
{
    std::string bytes;
    bool cut = false;
    const FileRead read = ReadFileStartLines(path, bytes, mostBytes, cut);
    if (!read.Ok()) {
        // A missing file is the error box's alone, as it always was.
        if (read.Result != FileReadResult::Missing)
            std::fprintf(stderr, "corvanel: %s: %s\n", path.c_str(), WhyNotRead(read).c_str());
        throw EFOpenError(path);
    }
    if (cut)
        std::fprintf(stderr, "corvanel: %s: far bigger than it can sensibly be; only the lines in its first %llu KiB are read\n",
                     path.c_str(), static_cast<unsigned long long>(mostBytes / 1024));
    list.SetText(bytes);
}

void SaveStringList(const TStringList& list, const std::string& path)
{
    if (!WriteFileReplacing(path, list.Text()))
        throw EFCreateError(path);
}
