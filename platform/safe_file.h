#pragma once

#include <functional>
#include <string>

// The steps of a file replacement, in order. A test can stop a save at any
// of them to show that the old file survives.
enum class SaveStep { BeforeWrite, AfterWrite, AfterFlush, BeforeRename, AfterRename };

// Called at every step of WriteFileReplacing when set; it may throw to
// simulate a crash at that point.
extern std::function<void(SaveStep)> SaveStepHook;

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames
// it over `path`. Returns false (and removes the new file) when any of that
// fails; `path` then keeps its old content.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);
