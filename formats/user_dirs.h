#pragma once

#include <string>
#include <string_view>

// The player's folders as xdg-user-dirs writes them in user-dirs.dirs, one
// a line: XDG_PICTURES_DIR="$HOME/Pictures". The file holds only "$HOME/..."
// or absolute paths between double quotes, with \ escaping the next
// character; anything else on a line (a comment, a damaged line, a path the
// shell would have to work out) names no folder.

// The folder the text `userDirs` names for `key` (XDG_PICTURES_DIR), with
// $HOME read as `home`: the last line naming it, as the shell would keep
// it, without a slash at its end; empty when no line names it.
std::string UserDirOf(std::string_view userDirs, std::string_view key, const std::string& home);
