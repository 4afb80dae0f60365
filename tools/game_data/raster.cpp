/*
 * Holds the pixel work of Raster, clipped copying from one picture to another, and the clean-up of
 * near-black pixels before a picture is shown with a colour key.
 */
#include "tools/game_data/raster.h"

#include <algorithm>

Raster::Raster(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill)
{
}

// A plain copy with no transparency: black pixels of the source overwrite what lies below them.
void Raster::Paste(const Raster& source, int x, int y)
{
    for (int sy = 0; sy < source.Height(); ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_)
            continue;
        for (int sx = 0; sx < source.Width(); ++sx) {
            const int tx = x + sx;
            if (tx >= 0 && tx < width_)
                At(tx, ty) = source.At(sx, sy);
        }
    }
}

// RGB565 drops the low 3, 2 and 3 bits, so (7, 3, 7) becomes 0 while (8, 0, 0) survives.
bool ConvertsToColourKey(Rgb pixel)
{
    return (pixel.r >> 3) == 0 && (pixel.g >> 2) == 0 && (pixel.b >> 3) == 0;
}

void PrepareForColourKey(Raster& picture)
{
    // Below this sum of channels an edge pixel is too faint to matter and is
    // better left out than drawn as a dark dot.
    constexpr int FaintTrace = 10;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            Rgb& p = picture.At(x, y);
            // Exact black is already the key and stays as it is.
            if (p == Rgb{} || !ConvertsToColourKey(p))
                continue;
            if (p.r + p.g + p.b < FaintTrace) {
                p = Rgb{};
            } else {
                // All three channels are below these limits here, so the result is always (8, 4,
                // 8): (4, 3, 4) is raised to it, while (3, 3, 3), with a sum of 9, became black
                // above.
                p.r = std::max<uint8_t>(p.r, 8);
                p.g = std::max<uint8_t>(p.g, 4);
                p.b = std::max<uint8_t>(p.b, 8);
            }
        }
    }
}
