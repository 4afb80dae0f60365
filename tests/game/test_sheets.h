#pragma once

// Small stand-in pictures whose colours say what landed where: every glyph of
// the font, every tile and both snake sprites have colours of their own, so a
// test can read a frame back pixel by pixel.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/constants.h"
#include "platform/back_buffer.h"
#include "platform/rect.h"
#include "platform/sprite_sheet.h"

namespace test_sheets {

inline constexpr int GlyphCount = 44;

// A glyph is two bands: rows 1 to 15 of its cell in its top colour, rows 16
// to 29 in its bottom colour, so a clipped glyph shows which part is left.
// The cell's first row and column, which the writers never copy, are red.
inline constexpr uint16_t GlyphTop(int k) { return static_cast<uint16_t>((k + 1) << 5); }
inline constexpr uint16_t GlyphBottom(int k) { return static_cast<uint16_t>(((k + 1) << 5) | 0x0010); }
inline constexpr uint16_t UnusedGlyphEdge = 0xF800;

inline constexpr uint16_t HeadColour = 0xFFE0;   // yellow
inline constexpr uint16_t BodyColour = 0x07FF;   // cyan
inline constexpr uint16_t TileColour(int code) { return static_cast<uint16_t>(0xA000 | code); }

// The glyph whose colour this is, or -1.
inline int GlyphOfColour(uint16_t colour)
{
    for (int k = 0; k < GlyphCount; ++k)
        if (colour == GlyphTop(k) || colour == GlyphBottom(k))
            return k;
    return -1;
}

inline SpriteSheet KeyedSheet(int width, int height, const std::vector<uint16_t>& pixels)
{
    SpriteSheet sheet;
    sheet.FromPixels(width, height, pixels.data());
    sheet.SetColourKey(0);
    return sheet;
}

inline SpriteSheet FontSheet()
{
    const int width = GlyphWidth * GlyphCount;
    std::vector<uint16_t> pixels(static_cast<size_t>(width * GlyphHeight));
    for (int y = 0; y < GlyphHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            const int k = x / GlyphWidth;
            const bool edge = x % GlyphWidth == 0 || y == 0;
            pixels[static_cast<size_t>(y * width + x)] = edge ? UnusedGlyphEdge : y <= 15 ? GlyphTop(k) : GlyphBottom(k);
        }
    }
    return KeyedSheet(width, GlyphHeight, pixels);
}

// Head sprite, then body sprite, each with a black (transparent) corner pixel.
inline SpriteSheet SnakeSheet()
{
    const int width = 2 * GridCellSize;
    std::vector<uint16_t> pixels(static_cast<size_t>(width * GridCellSize));
    for (int y = 0; y < GridCellSize; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = x < GridCellSize ? HeadColour : BodyColour;
    pixels[0] = 0;
    pixels[GridCellSize] = 0;
    return KeyedSheet(width, GridCellSize, pixels);
}

// One row of tiles for world 0; codes 1 to 4 in their columns.
inline SpriteSheet ItemSheet()
{
    const int width = 4 * GridCellSize;
    std::vector<uint16_t> pixels(static_cast<size_t>(width * GridCellSize));
    for (int y = 0; y < GridCellSize; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y * width + x)] = TileColour(x / GridCellSize + 1);
    return KeyedSheet(width, GridCellSize, pixels);
}

// The cell a glyph is stretched into, by the writers' own arithmetic.
inline Rect GlyphCell(double column, double row, int cellWidth, int cellHeight, double offset = 0.0)
{
    return Rect{static_cast<int>(cellWidth * column + TextMargin), static_cast<int>(cellHeight * row + TextMargin - offset),
                static_cast<int>((column + 1) * cellWidth + TextMargin),
                static_cast<int>((row + 1) * cellHeight + TextMargin - offset)};
}

// Pixels of `area` (clipped to the screen) that are not of glyph k, or whose
// top row is not the glyph's top band or whose bottom row is not its bottom
// band. 0 when the glyph fills the cell exactly as drawn. The part of a cell
// outside the screen is not looked at.
inline int GlyphMismatches(const BackBuffer& frame, Rect area, int k)
{
    area = Rect{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, 800), std::min(area.Bottom, 600)};
    if (area.Width() <= 0 || area.Height() <= 0)
        return 0;
    int wrong = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (GlyphOfColour(frame.Pixel(x, y)) != k)
                ++wrong;
    for (int x = area.Left; x < area.Right; ++x) {
        if (frame.Pixel(x, area.Top) != GlyphTop(k))
            ++wrong;
        if (frame.Pixel(x, area.Bottom - 1) != GlyphBottom(k))
            ++wrong;
    }
    return wrong;
}

} // namespace test_sheets
