#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "base/string_list.h"

// Loads and saves a list of text lines as a whole text file.

// Raises EFOpenError ("Cannot open file %s") when the file cannot be read.
// A file that is there and cannot be read (a pipe or a device in its place,
// no permission) says why in one line on standard error first. Of a file
// longer than `mostBytes`, the whole lines within its first `mostBytes` are
// read, and that is said too.
void LoadStringList(TStringList& list, const std::string& path,
                    std::uint64_t mostBytes = std::numeric_limits<std::uint64_t>::max());

// Writes a new file beside `path`, flushes it and renames it over `path`,
// so that an interrupted save leaves the old file whole. Raises
// EFCreateError ("Cannot create file %s") when that cannot be done.
void SaveStringList(const TStringList& list, const std::string& path);
