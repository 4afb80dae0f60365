/*
 * Loads an uncompressed 24-bit or 8-bit palette BMP into a new RGB565 surface, which the caller
 * must free. The headers are checked first and leave the file positioned at the pixels; then the
 * rows are read in chunks and converted one by one. Any failure along the way gives a null
 * surface.
 */
#include "platform/bmp_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/back_buffer.h"

namespace {

constexpr int MaxSide = 16384;
// Rows are read a few at a time through a buffer of this size.
constexpr std::size_t ChunkBytes = 64 * 1024;

// The unique_ptr calls this on every way out of the reader, but not for a null pointer, so a
// failed open needs no special case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Builds a little-endian number from its highest byte down: the two bytes 20 03 (hex) give 0x0320,
// which is 800. Four bytes are the most that fit.
uint32_t Le(const uint8_t* bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

struct Layout {
    int Width = 0;
    int Height = 0;
    bool TopDown = false;
    int Bits = 0;
    uint32_t PixelOffset = 0;
    std::size_t RowBytes = 0; // padded to four bytes
    uint16_t Palette[256] = {};
    int Colours = 0;
};

bool ReadExactly(std::FILE* file, void* into, std::size_t bytes)
{
    return std::fread(into, 1, bytes, file) == bytes;
}

// The file and info headers and the palette; false for any BMP this reader
// does not take.
bool ReadLayout(std::FILE* file, Layout& layout)
{
    uint8_t header[54];
    if (!ReadExactly(file, header, sizeof header) || header[0] != 'B' || header[1] != 'M')
        return false;
    const uint32_t infoSize = Le(header + 14, 4);
    // Signed, because a negative height marks a picture stored from the top row down.
    const int32_t width = static_cast<int32_t>(Le(header + 18, 4));
    const int32_t height = static_cast<int32_t>(Le(header + 22, 4));
    const uint32_t planes = Le(header + 26, 2);
    const uint32_t bits = Le(header + 28, 2);
    const uint32_t compression = Le(header + 30, 4);
    const uint32_t coloursUsed = Le(header + 46, 4);
    // The Windows 3 header, no compression.
    if (infoSize != 40 || planes != 1 || compression != 0)
        return false;
    // The lower bound on the height also keeps the negation below from overflowing. The widest
    // row, 16384 pixels of 3 bytes, takes 49152 bytes and so still fits one chunk.
    if ((bits != 24 && bits != 8) || width <= 0 || width > MaxSide || height == 0 || height < -MaxSide ||
        height > MaxSide)
        return false;
    layout.Width = width;
    layout.Height = height < 0 ? -height : height;
    layout.TopDown = height < 0;
    layout.Bits = static_cast<int>(bits);
    layout.PixelOffset = Le(header + 10, 4);
    // Rounded up to a multiple of four: 5 pixels of 24 bits take 15 bytes, and 18 with its low two
    // bits cleared gives 16.
    layout.RowBytes = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t{3};
    if (bits == 8) {
        layout.Colours = coloursUsed == 0 ? 256 : static_cast<int>(coloursUsed);
        if (layout.Colours > 256)
            return false;
        if (std::fseek(file, static_cast<long>(14 + infoSize), SEEK_SET) != 0)
            return false;
        uint8_t quads[256 * 4];
        if (!ReadExactly(file, quads, static_cast<std::size_t>(layout.Colours) * 4))
            return false;
        // Entries are four bytes in the order blue, green, red, unused. Converting them once here
        // leaves a plain lookup for each pixel.
        for (int i = 0; i < layout.Colours; ++i)
            layout.Palette[i] = ToRgb565(quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]);
    }
    // The pixels may not begin inside the headers. This seek matters to the caller, which reads
    // rows from wherever the file stands.
    return layout.PixelOffset >= 14 + infoSize && std::fseek(file, static_cast<long>(layout.PixelOffset), SEEK_SET) == 0;
}

// One row of the file into one row of RGB565; false for a pixel outside the palette.
bool ConvertRow(const Layout& layout, const uint8_t* from, uint16_t* to)
{
    if (layout.Bits == 24) {
        for (int x = 0; x < layout.Width; ++x, from += 3)
            to[x] = ToRgb565(from[2], from[1], from[0]);
        return true;
    }
    for (int x = 0; x < layout.Width; ++x) {
        if (from[x] >= layout.Colours)
            return false;
        to[x] = layout.Palette[from[x]];
    }
    return true;
}

} // namespace

SDL_Surface* ReadPlainBmpAsRgb565(const std::string& path)
{
    File file(std::fopen(path.c_str(), "rb"));
    Layout layout;
    if (!file || !ReadLayout(file.get(), layout))
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, layout.Width, layout.Height, 16, SDL_PIXELFORMAT_RGB565);
    if (surface == nullptr)
        return nullptr;

    // The rows of the file run from the bottom of the picture up, unless the
    // height was given negative.
    static thread_local std::vector<uint8_t> chunk;
    // At 800 pixels of 24 bits a row takes 2400 bytes, so 27 rows are read at a time; a picture
    // 600 rows high takes 22 full reads and a last one of 6 rows.
    const std::size_t rowsPerChunk = std::max<std::size_t>(1, ChunkBytes / layout.RowBytes);
    chunk.resize(rowsPerChunk * layout.RowBytes);
    int row = 0;
    while (row < layout.Height) {
        const std::size_t rows = std::min<std::size_t>(rowsPerChunk, static_cast<std::size_t>(layout.Height - row));
        bool good = ReadExactly(file.get(), chunk.data(), rows * layout.RowBytes);
        for (std::size_t i = 0; i < rows && good; ++i, ++row) {
            // The count runs on across chunks. In a bottom-up picture 600 rows high, file row 0
            // lands on surface row 599.
            const int y = layout.TopDown ? row : layout.Height - 1 - row;
            // Stepping by the pitch, since a surface row may be longer than its pixels.
            auto* to = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                   static_cast<std::size_t>(y) * surface->pitch);
            good = ConvertRow(layout, chunk.data() + i * layout.RowBytes, to);
        }
        // A short read or a bad palette index drops the whole picture; nothing else owns the
        // surface yet, so it is freed here.
        if (!good) {
            SDL_FreeSurface(surface);
            return nullptr;
        }
    }
    return surface;
}
