/*
 * Turns a rendered ARGB8888 text into runs once, so that each draw touches only the pixels that
 * show. The constructor cuts every row where the coverage changes, storing solid pixels as RGB565
 * and edge pixels as a spread colour with its alpha. Draw walks the runs, clips each to the
 * target, copies the solid ones and blends the others with what lies below. Blend applies the same
 * arithmetic to a single pixel.
 */
#include "platform/text_image.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

namespace {

enum class Coverage { None, Edge, Full };

// SDL takes the alpha to five bits before anything else.
Coverage CoverageOf(uint32_t argb)
{
    // Alpha 0 to 7 becomes 0 and 248 to 255 becomes 31, so nearly clear and nearly solid pixels
    // are never blended.
    const uint32_t alpha = argb >> 27;
    return alpha == 0 ? Coverage::None : alpha == 31 ? Coverage::Full : Coverage::Edge;
}

uint16_t Rgb565Of(uint32_t argb)
{
    return static_cast<uint16_t>((argb >> 8 & 0xF800) + (argb >> 5 & 0x7E0) + (argb >> 3 & 0x1F));
}

// A colour spread out as green, then red and blue, with room between the
// fields, so that the three are blended in one multiplication.
uint32_t SpreadOf(uint32_t argb)
{
    return ((argb & 0xFC00) << 11) + (argb >> 8 & 0xF800) + (argb >> 3 & 0x1F);
}

uint16_t BlendSpread(uint32_t spread, uint32_t alpha, uint16_t below)
{
    uint32_t blended = (below | static_cast<uint32_t>(below) << 16) & 0x07E0F81F;
    // The difference may wrap below zero; the mask after it drops what spills between fields.
    // White at alpha 16 over black gives 0x03F07C0F, masked 0x03E0780F, folded to 0x7BEF.
    blended += (spread - blended) * alpha >> 5;
    blended &= 0x07E0F81F;
    return static_cast<uint16_t>(blended | blended >> 16);
}

} // namespace

uint16_t TextImage::Blend(uint32_t argb, uint16_t below)
{
    switch (CoverageOf(argb)) {
    case Coverage::None:
        return below;
    case Coverage::Full:
        return Rgb565Of(argb);
    case Coverage::Edge:
        break;
    }
    return BlendSpread(SpreadOf(argb), argb >> 27, below);
}

TextImage::TextImage(const SDL_Surface* rendered)
{
    // Null or another format leaves no runs and a size of 0, so Draw does nothing.
    if (rendered == nullptr || rendered->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    width_ = rendered->w;
    height_ = rendered->h;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rendered->pixels) +
                                                            static_cast<std::size_t>(y) * rendered->pitch);
        int x = 0;
        while (x < width_) {
            const Coverage coverage = CoverageOf(row[x]);
            int end = x + 1;
            while (end < width_ && CoverageOf(row[end]) == coverage)
                ++end;
            if (coverage != Coverage::None) {
                Run run;
                run.Row = y;
                run.Left = x;
                run.Length = end - x;
                run.Opaque = coverage == Coverage::Full;
                // Taken before the run's pixels are appended, and an index because growing vectors
                // move their contents.
                run.First = run.Opaque ? opaque_.size() : edges_.size();
                for (int i = x; i < end; ++i) {
                    if (run.Opaque)
                        opaque_.push_back(Rgb565Of(row[i]));
                    else
                        edges_.push_back(EdgePixel{SpreadOf(row[i]), row[i] >> 27});
                }
                runs_.push_back(run);
            }
            x = end;
        }
    }
}

void TextImage::Draw(SDL_Surface* target, int x, int y) const
{
    for (const Run& run : runs_) {
        const int row = y + run.Row;
        if (row < 0 || row >= target->h)
            continue;
        const int left = std::max(x + run.Left, 0);
        const int right = std::min(x + run.Left + run.Length, target->w);
        if (left >= right)
            continue;
        // Pixels cut off at the left edge: a run at Left 2 of Length 5 drawn at x = -4 skips 2 and
        // draws 3, from column 0.
        const std::size_t skipped = static_cast<std::size_t>(left - (x + run.Left));
        auto* pixels = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(target->pixels) +
                                                   static_cast<std::size_t>(row) * target->pitch) + left;
        if (run.Opaque) {
            std::memcpy(pixels, opaque_.data() + run.First + skipped, static_cast<std::size_t>(right - left) * 2);
        } else {
            const EdgePixel* edge = edges_.data() + run.First + skipped;
            for (int i = 0; i < right - left; ++i)
                pixels[i] = BlendSpread(edge[i].Spread, edge[i].Alpha, pixels[i]);
        }
    }
}
