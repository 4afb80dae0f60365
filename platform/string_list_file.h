#pragma once

#include <string>

#include "base/string_list.h"

// Loads and saves a list of text lines as a whole text file.

// Raises EFOpenError ("Cannot open file %s") when the file cannot be read.
void LoadStringList(TStringList& list, const std::string& path);

// Writes a new file beside `path`, flushes it and renames it over `path`,
// so that an interrupted save leaves the old file whole. Raises
// EFCreateError ("Cannot create file %s") when that cannot be done.
void SaveStringList(const TStringList& list, const std::string& path);
