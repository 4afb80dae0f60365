// X and Wayland displays, found the way every program on a Linux desktop
// finds them.
#include "platform/display_server.h"

#include <unistd.h>

#include <cstdlib>

#include <SDL.h>

namespace {

// The value of an environment variable, empty when unset or empty.
std::string Named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

// The Wayland display the client library connects to: the one
// WAYLAND_DISPLAY names, else wayland-0.
std::string WaylandName()
{
    const std::string named = Named("WAYLAND_DISPLAY");
    return named.empty() ? "wayland-0" : named;
}

// A Wayland display may be reached: its socket is there (WAYLAND_DISPLAY as
// an absolute path, or the name in XDG_RUNTIME_DIR), or the program was
// handed a connection of its own (WAYLAND_SOCKET).
bool WaylandThere()
{
    if (!Named("WAYLAND_SOCKET").empty())
        return true;
    const std::string name = WaylandName();
    if (name[0] == '/')
        return access(name.c_str(), F_OK) == 0;
    const std::string runtime = Named("XDG_RUNTIME_DIR");
    return !runtime.empty() && access((runtime + "/" + name).c_str(), F_OK) == 0;
}

} // namespace

std::string MissingDisplayServer()
{
    if (!Named("SDL_VIDEODRIVER").empty() || !Named("DISPLAY").empty() || WaylandThere())
        return {};
    if (!Named("WAYLAND_DISPLAY").empty())
        return UnopenedDisplays();
    return "no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set), and the game needs one to run";
}

void ChooseVideoSystem()
{
    if (Named("SDL_VIDEODRIVER").empty() && !Named("DISPLAY").empty() && !WaylandThere())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
}

std::string UnopenedDisplays()
{
    std::string tried;
    if (const std::string x = Named("DISPLAY"); !x.empty())
        tried = "the X display '" + x + "'";
    if (!Named("WAYLAND_DISPLAY").empty() || WaylandThere())
        tried += (tried.empty() ? "" : " nor ") + std::string("the Wayland display '") + WaylandName() + "'";
    return tried.empty() ? "no display could be opened" : "cannot open " + tried;
}
