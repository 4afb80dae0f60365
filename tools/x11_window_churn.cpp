// Makes and destroys windows, each with a child, as fast as the X server
// takes them, until it is stopped: what Wine does on a smaller scale while a
// program starts. A search of the tree of windows meets windows that are
// gone by the time it asks about them, which the end-to-end tests' waits
// must take in their stride.
// usage: x11-window-churn
#include <X11/Xlib.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11-window-churn: no X display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    constexpr int Batch = 50;
    for (;;) {
        Window windows[Batch];
        for (Window& window : windows) {
            window = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
            XCreateSimpleWindow(display, window, 0, 0, 5, 5, 0, 0, 0);
            XStoreName(display, window, "churn");
        }
        XSync(display, False);
        for (const Window window : windows)
            XDestroyWindow(display, window);
        XSync(display, False);
    }
}
