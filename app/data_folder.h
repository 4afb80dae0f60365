#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The files a folder of game data holds, relative to it, in the order the
// game first needs them: the pictures, the worlds' backgrounds, the sounds,
// the music and the help text (not the campaign's level maps, which the
// campaign checks itself). The score table is not among
// them: it is the player's, kept apart from the data.
std::vector<std::string> DataFolderFiles();

// The first of DataFolderFiles() that `folder` lacks or that cannot be
// read, with the reason ("images/intro.bmp: No such file or directory");
// empty when the folder holds all of them.
std::string FirstMissingDataFile(const std::string& folder);

// Plays from the data in `folder` (--data-dir): the game runs there, and the
// score table stays data/scores.sco in the folder it was started in. An
// empty name, a folder that cannot be entered or one without the game's
// data writes one line to `err` naming the folder and what is missing, and
// gives false, before any window is opened; nothing is changed then.
bool UseDataFolder(const std::string& folder, std::FILE* err = stderr);
