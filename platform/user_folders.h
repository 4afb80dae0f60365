#pragma once

#include <string>

// The player's own folders, where the game keeps what belongs to the player
// rather than to the installed game. Each is asked anew (the environment may
// have changed) and is not created here.

// The player's home folder: $HOME, or the home of the account.
std::string HomeFolder();

// Where programs keep their settings: $XDG_CONFIG_HOME, or ~/.config.
std::string ConfigFolder();

// Where programs keep the player's own data files: $XDG_DATA_HOME, or
// ~/.local/share.
std::string DataFolder();

// Where the player keeps pictures: the XDG_PICTURES_DIR of the player's
// user-dirs.dirs (as xdg-user-dirs writes it in the settings folder), or of
// the environment, or ~/Pictures. Reads a small file: not for a frame.
std::string PicturesFolder();
