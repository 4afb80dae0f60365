// The plain BMP reader against SDL's own loading and conversion to RGB565:
// the same pixels for every picture of the game, for the row padding of odd
// widths, for top-down rows and palettes; nothing at all (so that SDL
// decides) for the kinds it does not take; and nothing at all, SDL not
// asked, for a plain header that the file cannot live up to.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/file_reading.h"
#include "formats/bmp_reader.h"
#include "platform/sprite_sheet.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

SDL_Surface* LoadThroughSdl(const std::string& path)
{
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (loaded == nullptr)
        return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

uint16_t PixelOf(const SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

// What the reader made of a file: its outcome, and the picture when it
// read one (nothing at all otherwise).
struct BmpReading {
    BmpOutcome Outcome = BmpOutcome::Refused;
    Rgb565Picture Picture;
};

BmpReading Read(BmpBytes& bytes)
{
    BmpReading reading;
    reading.Outcome = ReadPlainBmp(bytes, reading.Picture);
    if (reading.Outcome != BmpOutcome::Picture)
        reading.Picture = Rgb565Picture{};
    return reading;
}

// Opened as the game opens its pictures.
BmpReading ReadPlainBmpAsRgb565(const std::string& path)
{
    std::FILE* file = OpenToRead(path);
    if (file == nullptr)
        return {};
    BmpInFile bytes(file);
    BmpReading reading = Read(bytes);
    std::fclose(file);
    return reading;
}

// Empty when the picture read is the surface SDL made, else where they part.
std::string Difference(const Rgb565Picture& read, const SDL_Surface* expected)
{
    if (expected == nullptr)
        return "SDL made no picture";
    if (read.Width != expected->w || read.Height != expected->h)
        return "size " + std::to_string(read.Width) + " x " + std::to_string(read.Height);
    for (int y = 0; y < read.Height; ++y)
        for (int x = 0; x < read.Width; ++x)
            if (read.Pixels[static_cast<size_t>(y) * read.Width + x] != PixelOf(expected, x, y))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

BmpReading ReadFromMemory(const std::string& bytes)
{
    BmpInMemory memory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return Read(memory);
}

// From the file and from its bytes in memory alike.
void ExpectSameAsSdl(const std::string& path)
{
    SCOPED_TRACE(path);
    const BmpReading read = ReadPlainBmpAsRgb565(path);
    const BmpReading fromMemory = ReadFromMemory(Bytes(path));
    SDL_Surface* expected = LoadThroughSdl(path);
    EXPECT_EQ(read.Outcome, BmpOutcome::Picture);
    EXPECT_EQ(fromMemory.Outcome, BmpOutcome::Picture);
    EXPECT_EQ(Difference(read.Picture, expected), "");
    EXPECT_EQ(Difference(fromMemory.Picture, expected), "");
    SDL_FreeSurface(expected);
}

std::vector<Colour> Gradient(int width, int height)
{
    std::vector<Colour> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(Colour{static_cast<uint8_t>(37 * x + 11 * y), static_cast<uint8_t>(255 - 7 * x),
                                    static_cast<uint8_t>(53 * y + x)});
    return pixels;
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
    EXPECT_GE(pictures, 17) << "twelve pictures and five world backgrounds";
}

TEST(BmpReaderTest, OddWidthsAndBothDepthsReadAsSdlLoadsThem)
{
    for (int bits : {24, 8})
        for (int width : {1, 2, 3, 5, 13}) {
            SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(width) + " wide");
            const std::string name = "plain-" + std::to_string(bits) + "-" + std::to_string(width) + ".bmp";
            // Eight bits hold a palette of at most 256 colours.
            std::vector<Colour> pixels = Gradient(width, 7);
            ExpectSameAsSdl(WriteBmpFixture(name, width, 7, pixels, bits));
        }
}

TEST(BmpReaderTest, TopDownRowsReadAsSdlLoadsThem)
{
    std::string bytes = Bytes(WriteBmpFixture("bottom-up.bmp", 5, 4, Gradient(5, 4), 24));
    // A negative height: the same rows, now meant from the top down.
    const int32_t height = -4;
    std::memcpy(bytes.data() + 22, &height, 4);
    ExpectSameAsSdl(WriteFileFixture("top-down.bmp", bytes));
}

// A copy of `bytes` with a little-endian field of `count` bytes set at `at`.
std::string With(std::string bytes, size_t at, int64_t value, int count = 4)
{
    if (bytes.size() < at + static_cast<size_t>(count))
        bytes.resize(at + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(static_cast<uint64_t>(value) >> (8 * i) & 0xFF);
    return bytes;
}

struct Case {
    const char* Name;
    std::string Bytes;
};

// 4 x 3 at 24 bits: rows of 12 bytes from offset 54, 90 bytes in all.
std::string Plain()
{
    return Bytes(WriteBmpFixture("plain-base.bmp", 4, 3, Gradient(4, 3), 24));
}

// 2 x 2 at 8 bits with three colours: the palette at 54, rows of 4 bytes
// from offset 66, 74 bytes in all.
std::string Paletted()
{
    return Bytes(WriteBmpFixture("paletted-base.bmp", 2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}}, 8));
}

TEST(BmpReaderTest, FixturesAreWhatTheCasesExpect)
{
    EXPECT_EQ(Plain().size(), 90u);
    EXPECT_EQ(Paletted().size(), 74u);
    for (const std::string& bytes : {Plain(), Paletted()}) {
        EXPECT_EQ(ReadFromMemory(bytes).Outcome, BmpOutcome::Picture);
    }
}

TEST(BmpReaderTest, OtherKindsAreLeftToSdl)
{
    const Case cases[] = {
        {"32 bits", Bytes(WriteBmpFixture("other-32.bmp", 4, 3, Gradient(4, 3), 32))},
        {"compressed", With(Plain(), 30, 1)},
        {"a larger info header", With(Plain(), 14, 108)},
        {"two planes", With(Plain(), 26, 2, 2)},
        {"not a BMP", "GIF89a and some more bytes to make up a header of fifty-four bytes...."},
        {"too short for the header", "BM\x36\x00\x00\x00"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ReadPlainBmpAsRgb565(WriteFileFixture("other.bmp", c.Bytes)).Outcome, BmpOutcome::NotPlain);
        EXPECT_EQ(ReadFromMemory(c.Bytes).Outcome, BmpOutcome::NotPlain);
    }
}

// Room for a picture, counted: a header is checked whole before any is made.
struct CountedRows : Rgb565Picture {
    int Made = 0;
    bool Make(int width, int height) override
    {
        ++Made;
        return Rgb565Picture::Make(width, height);
    }
};

// A plain header that the file cannot live up to loads nothing at all, from
// the reader or through the sheet (SDL is not asked); no room for a picture
// is made before the header is found true, and nothing past the file's
// bytes is read (the sanitizer build watches the reads from memory).
TEST(BmpReaderTest, HeadersThatLieLoadNothing)
{
    const std::string plain = Plain();
    const std::string paletted = Paletted();
    std::string outOfPalette = paletted;
    outOfPalette[outOfPalette.size() - 4] = 9; // three colours in the palette
    const Case cases[] = {
        {"zero width", With(plain, 18, 0)},
        {"negative width", With(plain, 18, -4)},
        {"zero height", With(plain, 22, 0)},
        {"the most negative height", With(plain, 22, INT32_MIN)},
        {"a width whose row overflows", With(plain, 18, INT32_MAX)},
        {"sides whose product overflows 32 bits", With(With(plain, 18, 65536), 22, 65536)},
        {"a width past the largest side", With(plain, 18, 16385)},
        {"width times height larger than the file", With(With(plain, 18, 4000), 22, -3000)},
        {"one row more than the file holds", With(plain, 22, 4)},
        {"the last pixels cut off", plain.substr(0, plain.size() - 5)},
        {"pixels past the end", With(plain, 10, 55)},
        {"pixels far past the end", With(plain, 10, 0xFFFFFFF0)},
        {"pixels inside the header", With(plain, 10, 20)},
        {"pixels inside the palette", With(paletted, 10, 64)},
        {"a palette past the end", With(paletted, 46, 200)},
        {"more than 256 colours", With(paletted, 46, 257)},
        {"the most colours a field holds", With(paletted, 46, 0xFFFFFFFF)},
        {"the palette cut off", paletted.substr(0, 60)},
        {"a pixel outside the palette", outOfPalette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = WriteFileFixture("lying.bmp", c.Bytes);
        EXPECT_EQ(ReadPlainBmpAsRgb565(path).Outcome, BmpOutcome::Refused);
        EXPECT_EQ(ReadFromMemory(c.Bytes).Outcome, BmpOutcome::Refused);
        BmpInMemory memory(reinterpret_cast<const uint8_t*>(c.Bytes.data()), c.Bytes.size());
        CountedRows rows;
        EXPECT_EQ(ReadPlainBmp(memory, rows), BmpOutcome::Refused);
        // Only a pixel outside the palette is found past the header.
        EXPECT_EQ(rows.Made, c.Bytes == outOfPalette ? 1 : 0);

        SpriteSheet sheet;
        EXPECT_FALSE(sheet.LoadPicture(path));
        EXPECT_TRUE(sheet.Empty());
    }
    EXPECT_EQ(ReadPlainBmpAsRgb565(TempFolder() + "/no-such-picture.bmp").Outcome, BmpOutcome::Refused);
}

} // namespace
