// A page has no X display, and the game never asks for Xlib there.
#include "platform/xlib_library.h"

const XlibFunctions* XlibLibrary()
{
    return nullptr;
}
