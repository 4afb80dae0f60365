#include "platform/window_manager.h"

// Windows always manages its windows, and grants a full-screen request.
bool RunsUnderWindowManager(SDL_Window*)
{
    return true;
}

void SetWindowIcons(SDL_Window*, const std::vector<SDL_Surface*>&) {}
