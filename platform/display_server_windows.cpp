// On Windows the game's window goes on the desktop, which every session has.
#include "platform/display_server.h"

std::string MissingDisplayServer()
{
    return {};
}

void ChooseVideoSystem() {}

// Only a video system asked for by name (SDL_VIDEODRIVER) shows nothing.
std::string UnopenedDisplays()
{
    return "no display could be opened";
}
