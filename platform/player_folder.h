#pragma once

#include <string>
#include <vector>

// The files the player's own play writes (the high-score table) and where
// they are kept.
//
// On Linux the game runs in the player's own copy of the game data, which
// the launcher makes and starts it in, and keeps those files there as they
// are. On Windows the game runs in the folder it is installed in, which the
// player may not be allowed to write, and keeps them in %APPDATA%\Corvanel.

// Called once as the game starts (not by the tests or the headless driver).
// On Windows: when the shipped copies of `playerFiles` (paths relative to
// the game's folder) lie beside the program, that folder becomes the one the
// game runs in; and each of the files lives in %APPDATA%\Corvanel from then
// on, copied there from the shipped one on the first start. Elsewhere it
// does nothing.
void EnterPlayerFolder(const std::vector<std::string>& playerFiles);

// Where the game reads and writes `path`: the player's copy when
// EnterPlayerFolder made one its home, else `path` itself.
std::string PlayerFilePath(const std::string& path);

// The step EnterPlayerFolder takes once it knows the player's folder
// (`folder` ends in a path separator): each of `paths` gets its copy there,
// from `path` itself when the copy is not there yet, and PlayerFilePath
// names the copy from then on. An existing copy is never overwritten.
void KeepPlayerFilesIn(const std::string& folder, const std::vector<std::string>& paths);

// Back to every file in the game's own folder.
void ForgetPlayerFiles();
