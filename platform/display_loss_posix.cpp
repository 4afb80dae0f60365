#include "platform/display_loss.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>

#include "base/game_name.h"
#include "platform/xlib_library.h"

namespace {

void (*workBeforeExit)() = nullptr;

// The display's name, kept for the message while the display still answers.
char displayName[256] = "";

// Xlib calls this when the connection to the X server fails. Xlib's own
// handler prints its message and exits, running the exit handlers of every
// library while the display they tidy up is gone, and SDL's software
// renderer can even keep going without a display; the game's handler does
// what is needed and ends the process itself. It must not return: Xlib
// would then end the process its own way.
extern "C" int EndOnLostXConnection(::Display*)
{
    std::fprintf(stderr, "%s lost its display%s%s and ends.\n", GameTitle().c_str(), *displayName ? " " : "",
                 displayName);
    std::fflush(stderr);
    if (workBeforeExit != nullptr)
        workBeforeExit();
    _exit(1);
}

void WatchX11(::Display* display)
{
    const XlibFunctions* xlib = XlibLibrary();
    if (xlib == nullptr)
        return;
    if (const char* name = xlib->XDisplayString(display))
        std::snprintf(displayName, sizeof displayName, "%s", name);
    xlib->XSetIOErrorHandler(EndOnLostXConnection);
}

} // namespace

void EndGameWhenDisplayIsLost(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info))
        return;
    if (info.subsystem == SDL_SYSWM_X11)
        WatchX11(info.info.x11.display);
}

void SetWorkBeforeDisplayLossExit(void (*work)())
{
    workBeforeExit = work;
}
