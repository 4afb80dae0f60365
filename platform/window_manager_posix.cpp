#include "platform/window_manager.h"

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

// The few Xlib calls needed, taken from the Xlib that SDL has already loaded
// (SDL loads it at run time; the game does not link it).
struct Xlib {
    using Atom = unsigned long;
    using XWindow = unsigned long;
    Atom (*InternAtom)(Display*, const char*, int) = nullptr;
    int (*GetWindowProperty)(Display*, XWindow, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*Free)(void*) = nullptr;
    XWindow (*RootWindowOf)(Display*) = nullptr;
};

constexpr unsigned long XaWindow = 33; // the predefined atom WINDOW

// An EWMH window manager names its check window on the root window.
bool X11HasWindowManager(Display* display)
{
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        return true;
    Xlib x;
    x.InternAtom = reinterpret_cast<decltype(x.InternAtom)>(dlsym(library, "XInternAtom"));
    x.GetWindowProperty = reinterpret_cast<decltype(x.GetWindowProperty)>(dlsym(library, "XGetWindowProperty"));
    x.Free = reinterpret_cast<decltype(x.Free)>(dlsym(library, "XFree"));
    x.RootWindowOf = reinterpret_cast<decltype(x.RootWindowOf)>(dlsym(library, "XDefaultRootWindow"));
    bool found = true;
    if (x.InternAtom && x.GetWindowProperty && x.Free && x.RootWindowOf) {
        const Xlib::Atom check = x.InternAtom(display, "_NET_SUPPORTING_WM_CHECK", 1);
        Xlib::Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* data = nullptr;
        found = check != 0 &&
                x.GetWindowProperty(display, x.RootWindowOf(display), check, 0, 1, 0, XaWindow, &type, &format,
                                    &items, &left, &data) == 0 &&
                items == 1;
        if (data != nullptr)
            x.Free(data);
    }
    dlclose(library);
    return found;
}

// The icon of every size in the window's _NET_WM_ICON, which SDL fills with
// one size only: for each picture its width, its height, then its pixels
// as ARGB, each in a long (Xlib's way of 32-bit properties).
void SetX11Icons(Display* display, unsigned long window, const std::vector<SDL_Surface*>& icons)
{
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr)
        return;
    using Atom = unsigned long;
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, int)>(dlsym(library, "XInternAtom"));
    auto changeProperty = reinterpret_cast<int (*)(Display*, unsigned long, Atom, Atom, int, int,
                                                   const unsigned char*, int)>(dlsym(library, "XChangeProperty"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(library, "XFlush"));
    if (internAtom && changeProperty && flush) {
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
        constexpr Atom XaCardinal = 6; // the predefined atom CARDINAL
        const Atom netWmIcon = internAtom(display, "_NET_WM_ICON", 0);
        if (netWmIcon != 0 && !property.empty()) {
            changeProperty(display, window, netWmIcon, XaCardinal, 32, PropModeReplace,
                           reinterpret_cast<const unsigned char*>(property.data()), static_cast<int>(property.size()));
            flush(display);
        }
    }
    dlclose(library);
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
