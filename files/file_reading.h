#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

// Every file the game reads is opened here. Paths are UTF-8 on every
// system; Windows is handed them as the wide names it keeps its files under,
// so that a player whose folders have letters outside ASCII (José, Ольга,
// 張) reads from the same place the game writes to (files/safe_file.h).
//
// Only regular files are read, and never by waiting: a named pipe, a device
// such as /dev/zero or a folder where a file of the game's should be is
// refused at once, so that nothing a player (or a prank) puts in the game's
// folders can hang it or feed it without end.

// What became of opening or reading a whole file.
enum class FileReadResult {
    Read,       // all of it is in the bytes
    Missing,    // there is no file of that name
    NotOpened,  // there is one, but it could not be opened
    NotRead,    // it was opened, but reading it failed (a disk error)
    TooBig,     // it holds more bytes than the reader takes
    NotAFile,   // a folder, a pipe or a device stands where the file should
};

struct FileRead {
    FileReadResult Result = FileReadResult::Read;
    int Error = 0; // the system's error number when not opened or not read
    bool Ok() const { return Result == FileReadResult::Read; }
};

// Why a read failed, in a few words for a line on standard error ("No such
// file or directory", "is not a regular file"); empty for a read that did
// not fail.
std::string WhyNotRead(const FileRead& read);

// Opens the regular file at `path` to read its bytes as they are, not
// inherited by the programs the game starts; null when it cannot be opened
// or is not a regular file, with `why`, when given, saying which. Closed
// with std::fclose.
std::FILE* OpenToRead(const std::string& path, FileRead* why = nullptr);

// Whether a regular file at `path` can be opened to be read.
bool CanOpenToRead(const std::string& path);

// Reads the whole file at `path` into `bytes` (replacing what they held),
// at most `mostBytes` of it: a longer file is left unread. On any failure
// `bytes` are left empty.
FileRead ReadWholeFile(const std::string& path, std::string& bytes,
                       std::uint64_t mostBytes = std::numeric_limits<std::uint64_t>::max());

// Reads at most the first `mostBytes` of the file at `path` into `bytes`;
// `cut` tells whether the file holds more than that. Fails as ReadWholeFile
// does, never with TooBig.
FileRead ReadFileStart(const std::string& path, std::string& bytes, std::uint64_t mostBytes, bool& cut);

// The same, keeping whole lines only: of a file cut at `mostBytes`, the
// part after its last line end within them is left out too, so that no
// line is read half.
FileRead ReadFileStartLines(const std::string& path, std::string& bytes, std::uint64_t mostBytes, bool& cut);
