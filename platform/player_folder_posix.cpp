#include "platform/player_folder.h"

// The launcher has already started the game in the player's own copy of the
// game data (packaging/corvanel-launcher.sh.in).
void EnterPlayerFolder(const std::vector<std::string>&) {}
