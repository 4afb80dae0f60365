#pragma once

#include <SDL_ttf.h>

#include "platform/optional_library.h"

// The functions of SDL2_ttf the game calls, for the system text.
#define CORVANEL_FONT_FUNCTIONS(F)                                                                                     \
    F(TTF_Init) F(TTF_WasInit) F(TTF_Quit) F(TTF_OpenFontRW) F(TTF_CloseFont) F(TTF_RenderUTF8_Blended)

CORVANEL_LIBRARY_TABLE(FontFunctions, CORVANEL_FONT_FUNCTIONS);

// SDL2_ttf, opened the first time the game draws system text (the other
// games' notes, the prompt for a record's name): null when it is missing.
// Called from the game's thread only.
const FontFunctions* FontLibrary();
// The same if it was opened, null if not: for closing the font again.
const FontFunctions* FontLibraryIfOpen();
