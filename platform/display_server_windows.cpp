// On Windows the game's window goes on the desktop, which every session has.
#include "platform/display_server.h"

std::string MissingDisplayServer()
{
    return {};
}

void ChooseVideoSystem() {}

std::string UnopenedDisplays()
{
    return "the desktop could not be reached";
}
