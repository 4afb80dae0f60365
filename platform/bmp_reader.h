#pragma once

#include <string>

struct SDL_Surface;

// Reads the plain kinds of Windows BMP that the game's pictures are, 24 bits
// per pixel or 8 with a palette, uncompressed, straight into a new RGB565
// surface: each colour is cut to 5, 6 and 5 bits, as SDL's own loading and
// conversion cut it, without the full-size 24-bit copy in between. Returns
// null for anything else (another depth, compression, a damaged or short
// file, a pixel outside the palette): the caller then leaves the file to
// SDL, which loads or refuses it as it always would.
SDL_Surface* ReadPlainBmpAsRgb565(const std::string& path);
