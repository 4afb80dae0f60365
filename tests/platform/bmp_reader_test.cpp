// The plain BMP reader against SDL's own loading and conversion to RGB565:
// the same pixels for every picture of the game, for the row padding of odd
// widths, for top-down rows and palettes; and nothing at all (so that SDL
// decides) for whatever it does not take.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp_reader.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Gives the reference picture, or null when SDL cannot load or convert it. The caller frees the
// surface.
SDL_Surface* LoadThroughSdl(const std::string& path)
{
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

// The pitch counts bytes, so the row is found on a byte pointer before the cast; x then counts
// 16-bit pixels. Only for surfaces in RGB565.
uint16_t PixelOf(const SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// Empty when both surfaces hold the same picture, else where they part.
std::string Difference(const SDL_Surface* read, const SDL_Surface* expected)
{
    // Two missing surfaces count as equal, which is why ExpectSameAsSdl first insists that the
    // reader returned one.
    if (read == nullptr || expected == nullptr)
        return read == expected ? "" : "one of the two is missing";
    // Sizes come first, so that the loops below stay inside both surfaces.
    if (read->w != expected->w || read->h != expected->h)
        return "size " + std::to_string(read->w) + " x " + std::to_string(read->h);
    for (int y = 0; y < read->h; ++y)
        for (int x = 0; x < read->w; ++x)
            if (PixelOf(read, x, y) != PixelOf(expected, x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

void ExpectSameAsSdl(const std::string& path)
{
    SCOPED_TRACE(path);
    SDL_Surface* read = ReadPlainBmpAsRgb565(path);
    SDL_Surface* expected = LoadThroughSdl(path);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Difference(read, expected), "");
    SDL_FreeSurface(read);
    SDL_FreeSurface(expected);
}

// Colours that change along both axes, so that a shifted or swapped row shows. The casts wrap
// modulo 256: at x = 12, y = 6 the first channel is 444 + 66 = 510, stored as 254.
std::vector<Colour> Gradient(int width, int height)
{
    std::vector<Colour> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(Colour{static_cast<uint8_t>(37 * x + 11 * y), static_cast<uint8_t>(255 - 7 * x),
                                    static_cast<uint8_t>(53 * y + x)});
    return pixels;
}

// Binary mode keeps each byte as it is on disk, since the tests below patch the copy at fixed
// offsets.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(BmpReaderTest, EveryPictureOfTheGameReadsAsSdlLoadsIt)
{
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(RunFolder()) / "images")) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".bmp" && extension != ".dat")
            continue;
        ExpectSameAsSdl(entry.path().string());
        ++pictures;
    }
    // Without a lower bound, a folder with no matching files would pass with nothing compared.
    EXPECT_GE(pictures, 17) << "twelve pictures and five world backgrounds";
}

TEST(BmpReaderTest, OddWidthsAndBothDepthsReadAsSdlLoadsThem)
{
    // BMP rows are padded to a multiple of four bytes. At 24 bits these widths take 3, 6, 9, 15
    // and 39 bytes and need 1, 2, 3, 1 and 1 of padding; at 8 bits they need 3, 2, 1, 3 and 3.
    for (int bits : {24, 8})
        for (int width : {1, 2, 3, 5, 13}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(width) + " wide");
            const std::string name = "plain-" + std::to_string(bits) + "-" + std::to_string(width) + ".bmp";
            // Eight bits hold a palette of at most 256 colours.
            std::vector<Colour> pixels = Gradient(width, 7);
            // The widest picture has 13 * 7 = 91 pixels, so even if all differ in colour they fit
            // the palette.
            ExpectSameAsSdl(WriteBmpFixture(name, width, 7, pixels, bits));
        }
}

TEST(BmpReaderTest, TopDownRowsReadAsSdlLoadsThem)
{
    std::string bytes = Bytes(WriteBmpFixture("bottom-up.bmp", 5, 4, Gradient(5, 4), 24));
    // A negative height: the same rows, now meant from the top down.
    const int32_t height = -4;
    // The height lies at offset 22: 14 bytes of file header, then 4 each for the info header's
    // size and the width.
    std::memcpy(bytes.data() + 22, &height, 4);
    ExpectSameAsSdl(WriteFileFixture("top-down.bmp", bytes));
}

struct Refused {
    const char* Name;
    std::string Bytes;
};

TEST(BmpReaderTest, WhatItDoesNotTakeIsLeftToSdl)
{
    const std::string plain = Bytes(WriteBmpFixture("refused-base.bmp", 4, 3, Gradient(4, 3), 24));
    const std::string paletted = Bytes(WriteBmpFixture("refused-palette.bmp", 2, 2,
                                                       {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}}, 8));
    std::string outOfPalette = paletted;
    // Each row is two index bytes and two of padding, so four bytes from the end is the first
    // pixel of the last stored row.
    outOfPalette[outOfPalette.size() - 4] = 9; // three colours in the palette
    std::string compressed = plain;
    // Offset 30 is the low byte of the compression field; 1 means run-length coding, while plain
    // rows have 0.
    compressed[30] = 1;
    // In the 4 x 3 picture a row is 12 bytes without padding, so the five bytes cut off are pixel
    // data.
    const Refused cases[] = {
        {"32 bits", Bytes(WriteBmpFixture("refused-32.bmp", 4, 3, Gradient(4, 3), 32))},
        {"cut short", plain.substr(0, plain.size() - 5)},
        {"a pixel outside the palette", outOfPalette},
        {"compressed", compressed},
        {"not a BMP", "GIF89a and some more bytes to make up a header of fifty-four bytes...."},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.Name);
        EXPECT_EQ(ReadPlainBmpAsRgb565(WriteFileFixture("refused.bmp", refused.Bytes)), nullptr);
    }
    // A file that cannot be opened gives null as well, just like a refused format.
    EXPECT_EQ(ReadPlainBmpAsRgb565(TempFolder() + "/no-such-picture.bmp"), nullptr);
}

} // namespace
