/*
 * Hands out one shared table of SDL2_ttf functions, opened on demand.
 */
#include "platform/font_library.h"

namespace {

LibraryTable<FontFunctions>& TheFontLibrary()
{
    // Never deleted, so it outlives static destructors that still use it.
    static auto* font = new LibraryTable<FontFunctions>(OptionalLibrary::Sdl2Ttf);
    return *font;
}

} // namespace

const FontFunctions* FontLibrary()
{
    return TheFontLibrary().Open();
}

const FontFunctions* FontLibraryIfOpen()
{
    return TheFontLibrary().IfOpen();
}
