#include "platform/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/xlib_library.h"

namespace {

// An EWMH window manager names its check window on the root window.
bool X11HasWindowManager(Display* display)
{
    const XlibFunctions* xlib = XlibLibrary();
    if (xlib == nullptr)
        return true;
    const Atom check = xlib->XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    const bool found = check != 0 &&
                       xlib->XGetWindowProperty(display, xlib->XDefaultRootWindow(display), check, 0, 1, False,
                                                XA_WINDOW, &type, &format, &items, &left, &data) == Success &&
                       items == 1;
    if (data != nullptr)
        xlib->XFree(data);
    return found;
}

// The icon of every size in the window's _NET_WM_ICON, which SDL fills with
// one size only: for each picture its width, its height, then its pixels
// as ARGB, each in a long (Xlib's way of 32-bit properties).
void SetX11Icons(Display* display, Window window, const std::vector<SDL_Surface*>& icons)
{
    const XlibFunctions* xlib = XlibLibrary();
    if (xlib == nullptr)
        return;
    // Every size's width, height and pixels, one after another: room for
    // them all at once (the largest alone is 65,536 pixels).
    size_t length = 0;
    for (const SDL_Surface* icon : icons)
        length += 2 + static_cast<size_t>(icon->w) * static_cast<size_t>(icon->h);
    std::vector<long> property;
    property.reserve(length);
    for (SDL_Surface* icon : icons) {
        property.push_back(icon->w);
        property.push_back(icon->h);
        for (int y = 0; y < icon->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) + y * icon->pitch);
            property.insert(property.end(), row, row + icon->w);
        }
    }
    const Atom netWmIcon = xlib->XInternAtom(display, "_NET_WM_ICON", False);
    if (netWmIcon == 0 || property.empty())
        return;
    xlib->XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(property.size()));
    xlib->XFlush(display);
}

} // namespace

bool RunsUnderWindowManager(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info))
        return true;
    // Wayland compositors and the other systems always manage windows.
    if (info.subsystem != SDL_SYSWM_X11)
        return true;
    return X11HasWindowManager(info.info.x11.display);
}

void SetWindowIcons(SDL_Window* window, const std::vector<SDL_Surface*>& icons)
{
    if (icons.empty())
        return;
    // The largest for any video system SDL gives one icon to; X11 then gets
    // them all.
    SDL_SetWindowIcon(window, icons.back());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
        SetX11Icons(info.info.x11.display, info.info.x11.window, icons);
}
