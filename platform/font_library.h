#pragma once

#include <SDL_ttf.h>

// The functions of SDL2_ttf the game uses, for the system text.
struct FontFunctions {
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

// SDL2_ttf, opened the first time the game draws system text (the notes of
// the high-score table, the credits and the other games) and then kept:
// null when it cannot be opened. Called from the game's thread only.
const FontFunctions* FontLibrary();
// The same if it was opened, null if not: for closing the font again.
const FontFunctions* FontLibraryIfOpen();
