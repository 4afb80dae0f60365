#pragma once

#include <cstdio>
#include <optional>
#include <string>

// What the player asked for on the command line, in the GNU manner:
//
//   corvanel [-f | --fullscreen] [-w | --window] [-d DIR | --data-dir=DIR]
//            [--campaign [--level=N]]
//   corvanel --help | --version
struct CommandLine {
    // Full screen or a window for this run only; unset keeps the saved choice.
    std::optional<bool> FullScreen;
    // The folder of images/, sounds/, music/, levels/ and data/help.dat;
    // unset for the current folder. `--data-dir=` gives an empty name, which
    // is refused rather than taken for the current folder.
    std::optional<std::string> DataFolder;
    // The campaign this run, open or not, starting at CampaignLevel.
    bool Campaign = false;
    int CampaignLevel = 1;
};

// Reads the options into `options`. --help and --version (the version, then
// the copyright and the licence) write to `out` and give 0, or, when the
// answer could not be written there (a full disk, a closed output), one line
// "corvanel: write error: REASON" on `err` and 1; a mistake writes one line
// and "Try 'corvanel --help'." to `err` and gives 2; anything else gives no
// status: the game is to be played.
std::optional<int> ReadCommandLine(int argc, char** argv, CommandLine& options, std::FILE* out = stdout,
                                   std::FILE* err = stderr);

// Closes `out` once the command line has answered, as the GNU tools close
// their standard output before they exit: some systems only say at the close
// that the answer never reached its file. Such a failure not yet told is the
// one line on `err` and gives 1; otherwise `status`. An output the caller
// had closed, with nothing left to write in it, is no failure.
int CloseOutput(std::FILE* out, std::FILE* err, int status);

// "corvanel 1.0": the version of the CMake project.
const char* VersionText();
