#include "platform/font_library.h"

#include "platform/loaded_library.h"

namespace {

bool BindFont(const LoadedLibrary& library, FontFunctions& f)
{
    return library.Bind(f.Init, "TTF_Init", CORVANEL_LINKED(TTF_Init)) &&
           library.Bind(f.WasInit, "TTF_WasInit", CORVANEL_LINKED(TTF_WasInit)) &&
           library.Bind(f.Quit, "TTF_Quit", CORVANEL_LINKED(TTF_Quit)) &&
           library.Bind(f.OpenFontRW, "TTF_OpenFontRW", CORVANEL_LINKED(TTF_OpenFontRW)) &&
           library.Bind(f.CloseFont, "TTF_CloseFont", CORVANEL_LINKED(TTF_CloseFont)) &&
           library.Bind(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended", CORVANEL_LINKED(TTF_RenderUTF8_Blended));
}

// Kept for the program's whole run once opened: a start-up again in the same
// process finds it open.
KeptLibrary<FontFunctions>& TheFontLibrary()
{
    static auto* font = new KeptLibrary<FontFunctions>(CORVANEL_FONT_LIBRARY, BindFont);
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
