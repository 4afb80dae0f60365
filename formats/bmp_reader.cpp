#include "formats/bmp_reader.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int MaxSide = 16384;
constexpr uint64_t HeaderBytes = 54; // the file header and the Windows 3 info header
// Rows are read a few at a time through a buffer of this size.
constexpr std::size_t ChunkBytes = 64 * 1024;

// The back buffer's format: five bits of red, six of green, five of blue,
// each cut from the top of its byte.
constexpr uint16_t ToRgb565(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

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
    uint64_t PixelOffset = 0;
    std::size_t RowBytes = 0; // padded to four bytes
    uint16_t Palette[256] = {};
    int Colours = 0;
};

// The headers and the palette. Anything but the plain kinds is NotPlain; a
// plain header whose sizes the file cannot hold is Refused, before anything
// is allocated for it.
BmpOutcome ReadLayout(BmpBytes& file, Layout& layout)
{
    uint8_t header[HeaderBytes];
    if (!file.ReadAt(0, header, sizeof header) || header[0] != 'B' || header[1] != 'M')
        return BmpOutcome::NotPlain;
    const uint32_t infoSize = Le(header + 14, 4);
    const int64_t width = static_cast<int32_t>(Le(header + 18, 4));
    const int64_t height = static_cast<int32_t>(Le(header + 22, 4));
    const uint32_t planes = Le(header + 26, 2);
    const uint32_t bits = Le(header + 28, 2);
    const uint32_t compression = Le(header + 30, 4);
    const uint32_t coloursUsed = Le(header + 46, 4);
    // The Windows 3 header, no compression, the two depths of the game.
    if (infoSize != 40 || planes != 1 || compression != 0 || (bits != 24 && bits != 8))
        return BmpOutcome::NotPlain;

    const int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || width > MaxSide || rows == 0 || rows > MaxSide)
        return BmpOutcome::Refused;
    layout.Width = static_cast<int>(width);
    layout.Height = static_cast<int>(rows);
    layout.TopDown = height < 0;
    layout.Bits = static_cast<int>(bits);
    layout.PixelOffset = Le(header + 10, 4);
    layout.RowBytes = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t{3};

    uint64_t paletteEnd = HeaderBytes;
    if (bits == 8) {
        if (coloursUsed > 256)
            return BmpOutcome::Refused;
        layout.Colours = coloursUsed == 0 ? 256 : static_cast<int>(coloursUsed);
        paletteEnd += static_cast<uint64_t>(layout.Colours) * 4;
        uint8_t quads[256 * 4];
        if (!file.ReadAt(HeaderBytes, quads, static_cast<std::size_t>(layout.Colours) * 4))
            return BmpOutcome::Refused;
        for (int i = 0; i < layout.Colours; ++i)
            layout.Palette[i] = ToRgb565(quads[4 * i + 2], quads[4 * i + 1], quads[4 * i]);
    }
    // The pixels follow the palette, and every row of them is in the file.
    const uint64_t pixelBytes = static_cast<uint64_t>(layout.RowBytes) * static_cast<uint64_t>(rows);
    if (layout.PixelOffset < paletteEnd || layout.PixelOffset > file.Size() ||
        pixelBytes > file.Size() - layout.PixelOffset)
        return BmpOutcome::Refused;
    return BmpOutcome::Picture;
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

bool BmpInMemory::ReadAt(uint64_t offset, void* into, std::size_t bytes)
{
    if (offset > size_ || bytes > size_ - offset)
        return false;
    if (bytes > 0)
        std::memcpy(into, bytes_ + offset, bytes);
    return true;
}

BmpInFile::BmpInFile(std::FILE* file) : file_(file)
{
    if (std::fseek(file_, 0, SEEK_END) == 0) {
        const long end = std::ftell(file_);
        if (end > 0)
            size_ = static_cast<uint64_t>(end);
    }
}

bool BmpInFile::ReadAt(uint64_t offset, void* into, std::size_t bytes)
{
    return offset <= size_ && bytes <= size_ - offset && std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(into, 1, bytes, file_) == bytes;
}

bool Rgb565Picture::Make(int width, int height)
{
    Width = width;
    Height = height;
    Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return true;
}

BmpOutcome ReadPlainBmp(BmpBytes& file, Rgb565Rows& rows)
{
    Layout layout;
    const BmpOutcome outcome = ReadLayout(file, layout);
    if (outcome != BmpOutcome::Picture)
        return outcome;
    if (!rows.Make(layout.Width, layout.Height))
        return BmpOutcome::Refused;

    // The rows of the file run from the bottom of the picture up, unless the
    // height was given negative.
    static thread_local std::vector<uint8_t> chunk;
    const std::size_t rowsPerChunk = std::max<std::size_t>(1, ChunkBytes / layout.RowBytes);
    chunk.resize(rowsPerChunk * layout.RowBytes);
    uint64_t offset = layout.PixelOffset;
    int row = 0;
    while (row < layout.Height) {
        const std::size_t count = std::min<std::size_t>(rowsPerChunk, static_cast<std::size_t>(layout.Height - row));
        bool good = file.ReadAt(offset, chunk.data(), count * layout.RowBytes);
        offset += count * layout.RowBytes;
        for (std::size_t i = 0; i < count && good; ++i, ++row) {
            const int y = layout.TopDown ? row : layout.Height - 1 - row;
            good = ConvertRow(layout, chunk.data() + i * layout.RowBytes, rows.Row(y));
        }
        if (!good)
            return BmpOutcome::Refused;
    }
    return BmpOutcome::Picture;
}
