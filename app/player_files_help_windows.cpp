#include "app/player_files_help.h"

// On Windows the game reads its data beside corvanel.exe, which the player
// may not be allowed to change, and keeps the player's own files apart.
const char* const PlayerFilesHelp =
    "The game reads its data from the folder of corvanel.exe and keeps the\n"
    "high-score table in %APPDATA%\\Corvanel\\scores.sco; with --data-dir it keeps\n"
    "the table in data\\scores.sco of the folder it is started in.\n"
    "The music and sound switches and the choice of full screen or a window are\n"
    "kept in %APPDATA%\\Corvanel\\settings.ini, and F12 saves its pictures in\n"
    "Corvanel in your Pictures folder.\n";
