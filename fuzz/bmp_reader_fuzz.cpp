// Feeds arbitrary bytes to the plain BMP reader. Whatever the header claims,
// nothing may be read past the bytes (the sanitizers watch), a picture comes
// back only when the bytes hold every pixel of it, and a picture the reader
// takes shows the same pixels that SDL's own loader and conversion make of
// the same bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "formats/bmp_reader.h"

namespace {

void Require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "BMP reader fuzz: %s\n", what);
        std::abort();
    }
}

uint16_t PixelOf(const SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                             static_cast<size_t>(y) * surface->pitch)[x];
}

void CheckAgainstSdl(const uint8_t* data, size_t size, const Rgb565Picture& read)
{
    SDL_RWops* bytes = SDL_RWFromConstMem(data, static_cast<int>(size));
    SDL_Surface* loaded = SDL_LoadBMP_RW(bytes, 1);
    Require(loaded != nullptr, "a picture the reader takes is one SDL refuses");
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    Require(expected != nullptr, "SDL could not convert a picture the reader takes");
    Require(expected->w == read.Width && expected->h == read.Height, "the picture's size differs from SDL's");
    for (int y = 0; y < read.Height; ++y)
        for (int x = 0; x < read.Width; ++x)
            Require(read.Pixels[static_cast<size_t>(y) * read.Width + x] == PixelOf(expected, x, y),
                    "a pixel differs from SDL's");
    SDL_FreeSurface(expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BmpInMemory bytes(data, size);
    Rgb565Picture read;
    if (ReadPlainBmp(bytes, read) != BmpOutcome::Picture)
        return 0;
    // One byte per pixel at the least, after the 54 bytes of the headers.
    Require(read.Width > 0 && read.Height > 0, "a picture without pixels");
    Require(static_cast<uint64_t>(read.Width) * static_cast<uint64_t>(read.Height) + 54 <= size,
            "a picture larger than its bytes");
    Require(read.Pixels.size() == static_cast<size_t>(read.Width) * static_cast<size_t>(read.Height),
            "the picture's pixels are not its size");
    CheckAgainstSdl(data, size, read);
    return 0;
}
