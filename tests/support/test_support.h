#pragma once

#include <string>
#include <vector>

#include "platform/back_buffer.h"

// The folder the build draws and writes the game data into (images/,
// sounds/, music/, data/), for tests that run the real game.
std::string RunFolder();

// The root of the source tree, for tests that read checked-in files.
std::string SourceFolder();

// A folder of this test program's own under the system's temporary folder,
// created on first use, for fixture files.
std::string TempFolder();

// Puts the file or folder `target` at `link` without copying its bytes where
// the system allows: a symbolic link, else (Windows, where making one takes
// a privilege) hard links to each of its files, else a copy. For fixture
// folders that share most of the game data and are only read.
void LinkFixture(const std::string& target, const std::string& link);

// Writes a Windows BMP of `width` x `height` into TempFolder() under `name`
// and returns its path. `pixels` runs row by row from the top row, left to
// right. `bitsPerPixel` is 24, 32 or 8; an 8-bit picture gets a palette of
// the distinct colours of `pixels` (at most 256).
std::string WriteBmpFixture(const std::string& name, int width, int height,
                            const std::vector<Colour>& pixels, int bitsPerPixel = 24);

// Writes `bytes` into TempFolder() under `name` and returns its path, for
// files that are meant to be broken.
std::string WriteFileFixture(const std::string& name, const std::string& bytes);

// A private copy of the generated game data, for a test that changes or
// damages files; removed again when it goes out of scope.
class RunFolderCopy {
public:
    RunFolderCopy();
    ~RunFolderCopy();
    RunFolderCopy(const RunFolderCopy&) = delete;
    RunFolderCopy& operator=(const RunFolderCopy&) = delete;

    const std::string& Path() const { return path_; }
    // The path of a file of the copy, e.g. File("data/help.dat").
    std::string File(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

// Sets an environment variable (or, given nullptr, removes it) for as long
// as it lives, and puts the old value back afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::string old_;
    bool hadOld_ = false;
};

// The test program's own home folder, under TempFolder(), which the test
// program's start makes $HOME (with $XDG_CONFIG_HOME and $XDG_DATA_HOME in
// it), so that no test reads or writes the player's own settings, scores or
// pictures.
std::string TestHomeFolder();
