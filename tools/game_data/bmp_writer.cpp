/*
 * Lays a raster out as an uncompressed BMP in memory and passes the bytes on to be written. The
 * sizes are worked out first because the headers state them ahead of the pixels, so the pixel loop
 * must add exactly imageSize bytes.
 */
#include "tools/game_data/bmp_writer.h"

Bytes EncodeBmp24(const Raster& picture)
{
    constexpr uint32_t HeadersSize = 14 + 40;
    // Rounds up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives 16.
    const uint32_t rowSize = (static_cast<uint32_t>(picture.Width()) * 3 + 3) & ~3u;
    const uint32_t imageSize = rowSize * static_cast<uint32_t>(picture.Height());

    Bytes out;
    out.reserve(HeadersSize + imageSize);
    PutText(out, "BM");
    PutLittle32(out, HeadersSize + imageSize);
    PutLittle32(out, 0);                  // two reserved words
    PutLittle32(out, HeadersSize);        // offset of the pixels

    PutLittle32(out, 40);                 // size of BITMAPINFOHEADER
    PutLittle32(out, static_cast<uint32_t>(picture.Width()));
    PutLittle32(out, static_cast<uint32_t>(picture.Height()));   // positive: bottom-up
    PutLittle16(out, 1);                  // planes
    PutLittle16(out, 24);                 // bits per pixel
    PutLittle32(out, 0);                  // BI_RGB, no compression
    PutLittle32(out, imageSize);
    PutLittle32(out, 2835);               // 72 dots per inch
    PutLittle32(out, 2835);
    PutLittle32(out, 0);                  // no palette
    PutLittle32(out, 0);

    // The positive height in the header promises the bottom row first, hence the countdown.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgb& p = picture.At(x, y);
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        // Counted from the start of the row, since the 54 header bytes are no multiple of four.
        while (out.size() - rowStart < rowSize)
            out.push_back(0);
    }
    return out;
}

void WriteBmp24(const std::string& path, const Raster& picture)
{
    WriteBytesToFile(path, EncodeBmp24(picture));
}
