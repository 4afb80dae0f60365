#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_Surface;

// What the plain BMP reader made of a file.
enum class BmpOutcome {
    // Read: the surface holds the picture.
    Picture,
    // Not one of the plain kinds (another depth, compression, another
    // header, not a BMP at all, or too short to tell): the caller leaves the
    // file to SDL, which loads or refuses it as it always would.
    NotPlain,
    // A plain BMP that cannot be what its header says (sizes that overflow
    // or outgrow the file, no pixels at all, a palette or pixels past the
    // end, a pixel outside the palette), or a file that cannot be opened:
    // nothing is loaded, as for a missing picture.
    Refused,
};

struct BmpReading {
    BmpOutcome Outcome = BmpOutcome::Refused;
    // The caller's to free; set only for a Picture.
    SDL_Surface* Surface = nullptr;
};

// Reads the plain kinds of Windows BMP that the game's pictures are, 24 bits
// per pixel or 8 with a palette, uncompressed, straight into a new RGB565
// surface: each colour is cut to 5, 6 and 5 bits, as SDL's own loading and
// conversion cut it, without the full-size 24-bit copy in between. Every
// size and offset of the header is checked against the file's length before
// anything is allocated or read.
BmpReading ReadPlainBmpAsRgb565(const std::string& path);

// The same from bytes in memory.
BmpReading ReadPlainBmpAsRgb565(const uint8_t* bytes, std::size_t size);
