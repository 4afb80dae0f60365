#include "platform/font_library.h"

#include "platform/loaded_library.h"

namespace {

struct OpenFontLibrary {
    LoadedLibrary Library{CORVANEL_FONT_LIBRARY};
    FontFunctions Functions;
    bool Tried = false;
    bool Bound = false;
};

// Kept for the program's whole run once opened: a start-up again in the same
// process finds it open.
OpenFontLibrary& TheFontLibrary()
{
    static OpenFontLibrary* font = new OpenFontLibrary;
    return *font;
}

} // namespace

const FontFunctions* FontLibrary()
{
    OpenFontLibrary& font = TheFontLibrary();
    if (!font.Tried) {
        font.Tried = true;
        FontFunctions& f = font.Functions;
        LoadedLibrary& library = font.Library;
        font.Bound = library.Open() && library.Bind(f.Init, "TTF_Init", CORVANEL_LINKED(TTF_Init)) &&
                     library.Bind(f.WasInit, "TTF_WasInit", CORVANEL_LINKED(TTF_WasInit)) &&
                     library.Bind(f.Quit, "TTF_Quit", CORVANEL_LINKED(TTF_Quit)) &&
                     library.Bind(f.OpenFontRW, "TTF_OpenFontRW", CORVANEL_LINKED(TTF_OpenFontRW)) &&
                     library.Bind(f.CloseFont, "TTF_CloseFont", CORVANEL_LINKED(TTF_CloseFont)) &&
                     library.Bind(f.RenderUTF8_Blended, "TTF_RenderUTF8_Blended",
                                  CORVANEL_LINKED(TTF_RenderUTF8_Blended));
    }
    return font.Bound ? &font.Functions : nullptr;
}

const FontFunctions* FontLibraryIfOpen()
{
    const OpenFontLibrary& font = TheFontLibrary();
    return font.Bound ? &font.Functions : nullptr;
}
