#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

// Every file the game reads is opened here. Paths are UTF-8 on every
// system; Windows is handed them as the wide names it keeps its files under,
// so that a player whose folders have letters outside ASCII (José, Ольга,
// 張) reads from the same place the game writes to (platform/safe_file.h).

// Opens the file at `path` to read its bytes as they are, not inherited by
// the programs the game starts; null (with errno set) when it cannot be
// opened. Closed with std::fclose.
std::FILE* OpenToRead(const std::string& path);

// Whether a file at `path` can be opened to be read.
bool CanOpenToRead(const std::string& path);

// What became of reading a whole file.
enum class FileReadResult {
    Read,       // all of it is in the bytes
    Missing,    // there is no file of that name
    NotOpened,  // there is one, but it could not be opened
    NotRead,    // it was opened, but reading it failed (a folder in its place, a disk error)
    TooBig,     // it holds more bytes than the reader takes
};

struct FileRead {
    FileReadResult Result = FileReadResult::Read;
    int Error = 0; // the system's error number when not opened or not read
    bool Ok() const { return Result == FileReadResult::Read; }
};

// Reads the whole file at `path` into `bytes` (replacing what they held),
// at most `mostBytes` of it: a longer file is left unread. On any failure
// `bytes` are left empty.
FileRead ReadWholeFile(const std::string& path, std::string& bytes,
                       std::uint64_t mostBytes = std::numeric_limits<std::uint64_t>::max());

// Reads at most the first `mostBytes` of the file at `path` into `bytes`;
// `cut` tells whether the file holds more than that. Fails as ReadWholeFile
// does, never with TooBig.
FileRead ReadFileStart(const std::string& path, std::string& bytes, std::uint64_t mostBytes, bool& cut);
