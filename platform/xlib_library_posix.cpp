/*
 * Opens the Xlib function table through one object that is never deleted.
 */
#include "platform/xlib_library.h"

const XlibFunctions* XlibLibrary()
{
    static auto* xlib = new LibraryTable<XlibFunctions>(OptionalLibrary::Xlib);
    return xlib->Open();
}
