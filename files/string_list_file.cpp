/*
 * Moves a list of lines to and from a text file in one piece, turning the file layer's failures
 * into exceptions made from the path.
 */
#include "files/string_list_file.h"

#include <cstdio>

#include "base/exceptions.h"
#include "base/game_name.h"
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
            SayOnStandardError(path + ": " + WhyNotRead(read));
        throw EFOpenError(path);
    }
    // The limit is told in whole KiB, rounded down: 1536 bytes shows as 1.
    if (cut)
        SayOnStandardError(path + ": far bigger than it can sensibly be; only the lines in its first " +
                           std::to_string(mostBytes / 1024) + " KiB are read");
    // Reached only after a good read, so a failed load leaves the list untouched.
    list.SetText(bytes);
}

void SaveStringList(const TStringList& list, const std::string& path)
{
    if (!WriteFileReplacing(path, list.Text()))
        throw EFCreateError(path);
}
