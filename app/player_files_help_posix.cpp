#include "app/player_files_help.h"

// Two ways to run the game on Linux: the installed command, whose launcher
// starts it in the player's data folder with the installed data; and the
// program itself, in a folder that holds the data (the build's run folder).
const char* const PlayerFilesHelp =
    "The installed corvanel command plays in $XDG_DATA_HOME/corvanel\n"
    "(~/.local/share/corvanel), with the data where the game is installed, and\n"
    "keeps the high-score table in data/scores.sco there. The program started by\n"
    "itself, as in a build folder, reads its data from the folder it is started\n"
    "in and keeps the table in data/scores.sco there. Either way --data-dir\n"
    "changes only where the data is read.\n"
    "The music and sound switches and the choice of full screen or a window are\n"
    "kept in $XDG_CONFIG_HOME/corvanel/settings.ini\n"
    "(~/.config/corvanel/settings.ini), and F12 saves its pictures in\n"
    "$XDG_PICTURES_DIR/Corvanel (~/Pictures/Corvanel).\n";
