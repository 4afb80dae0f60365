#pragma once

#include <X11/Xlib.h>

#include "platform/optional_library.h"

// The few functions of Xlib the game calls on an X display, beside SDL,
// which holds the library already there (the program does not link it): the
// window's icons in every size, the check for a window manager, and the end
// of the game when the display goes. Only the POSIX side uses them.
#define CORVANEL_XLIB_FUNCTIONS(F)                                                                                     \
    F(XInternAtom) F(XGetWindowProperty) F(XChangeProperty) F(XFree) F(XFlush) F(XDefaultRootWindow)                  \
    F(XDisplayString) F(XSetIOErrorHandler)

CORVANEL_LIBRARY_TABLE(XlibFunctions, CORVANEL_XLIB_FUNCTIONS);

// Xlib: null when it is missing.
const XlibFunctions* XlibLibrary();
