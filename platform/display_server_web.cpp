// In a browser page the canvas is the display: it is always there.
#include "platform/display_server.h"

std::string MissingDisplayServer()
{
    return {};
}

void ChooseVideoSystem() {}

std::string UnopenedDisplays()
{
    return "the page's canvas could not be drawn on";
}
