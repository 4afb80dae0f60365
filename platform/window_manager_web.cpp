// In a page the browser manages the canvas like a window, and its tab shows
// the page's own icon.
#include "platform/window_manager.h"

bool RunsUnderWindowManager(SDL_Window*)
{
    return true;
}

void SetWindowIcons(SDL_Window*, const std::vector<SDL_Surface*>&) {}
